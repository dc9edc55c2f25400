#pragma once
// The spooler as the printer selection, the page jobs and the firmware installation use it,
// decided anew at each use. The queues are those of the CUPS server (when one answers)
// together with the socket spooler's list in the env folder, so a desktop's CUPS without a
// VX-41 queue does not hide the socket queues; a job goes to the spooler that has its queue.

#include <memory>

#include "printer/PrinterSelection.h"
#include "printer/Spooler.h"

namespace mendora {

class Session;

/// The spooler for `queue`: CUPS when its server answers and lists the queue (or, without a
/// queue name, when it answers at all), otherwise the socket spooler.
std::unique_ptr<Spooler> PickSpoolerFor(Session& session, const QString& queue = QString());
/// The installed queues with their driver names, through the spooler of the moment.
QueueLister SpoolerQueueLister(Session& session);

}  // namespace mendora
