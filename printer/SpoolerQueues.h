#pragma once
// The spooler as the printer selection and the firmware installation use it: decided anew at
// each use (CUPS when a server answers, else the socket spooler over the env folder's list).

#include <QString>
#include <memory>

#include "printer/PrinterSelection.h"
#include "printer/Spooler.h"

namespace mendora {

class Session;

std::unique_ptr<Spooler> PickSpoolerFor(Session& session);
/// The installed queues with their driver names, through the spooler of the moment. When the
/// spooler cannot be asked (a typo in the queue list), its reason, with the list's line
/// number, goes to the log and into `*failure` (emptied by a listing that works).
QueueLister SpoolerQueueLister(Session& session, QString* failure = nullptr);

}  // namespace mendora
