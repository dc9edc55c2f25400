/*
 * Fetches the report's raw blocks from the printer straight into the report's own buffers, driven
 * by a table that pairs a block with the controller call that reads it.
 */
#include "printer/Controller.h"
#include "report/SystemReport.h"

namespace mendora {

bool FetchReportBlocks(Controller& controller, SystemReport& report) {
    if (!report.HasBuffers()) return false;
    using Read = int (Controller::*)(std::span<char>);
    static constexpr std::pair<ReportBlock, Read> reads[] = {
        {ReportBlock::SYS_STATUS, &Controller::GetSysStatus},
        {ReportBlock::SV_STATUS, &Controller::GetSvStatus},
        {ReportBlock::RT_STATUS, &Controller::GetRtStatus},
        {ReportBlock::USER_SET, &Controller::GetUserSet},
        {ReportBlock::SYS_SET, &Controller::GetSysSet},
    };
    for (const auto& [block, read] : reads) {
        const int count = (controller.*read)(
            std::span<char>(report.Buffer(block), ReportBlockCapacity(block)));
        // Stored before the test, so a failing count stays readable in the report.
        report.Delivered(block) = count;
        if (count < 1) return false;
    }
    return true;
}

}  // namespace mendora
