#pragma once
// The spooler as the printer selection and the firmware installation use it: decided anew at
// each use (CUPS when a server answers, else the socket spooler over the env folder's list).

#include <memory>

#include "printer/PrinterSelection.h"
#include "printer/Spooler.h"

namespace mendora {

class Session;

std::unique_ptr<Spooler> PickSpoolerFor(Session& session);
/// The installed queues with their driver names, through the spooler of the moment.
QueueLister SpoolerQueueLister(Session& session);

}  // namespace mendora
