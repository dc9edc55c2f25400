// The one builder of "model_serial_YYYYMMDD_HHMM" file names: field widths, and printer text
// that never chooses a folder or grows the name without bound.

#include <gtest/gtest.h>

#include "base/TimeStamp.h"

namespace mendora {
namespace {

TEST(TimeStampedName, FieldsAndUnsafePrinterText) {
    const QDateTime morning(QDate(2026, 3, 7), QTime(9, 5, 59));
    const QDateTime evening(QDate(2026, 12, 18), QTime(23, 40));
    const struct {
        const char* name;
        QString model, serial;
        QDateTime now;
        QString expected;
    } cases[] = {
        {"two-digit fields", "VX-41", "ZS00123", morning, "VX-41_ZS00123_20260307_0905"},
        {"no padding needed", "VX41", "XMS0001", evening, "VX41_XMS0001_20261218_2340"},
        {"empty serial", "VX-41", "", morning, "VX-41__20260307_0905"},
        {"path in the serial", "VX-41", "../../e", morning, "VX-41_______e_20260307_0905"},
        {"long serial is cut", "VX41", "ABCDEFGHIJKLMNOP", morning, "VX41_ABCDEFGH_20260307_0905"},
        {"separator in the model", "a/b", "S1", morning, "a_b_S1_20260307_0905"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeStampedName(c.model, c.serial, c.now), c.expected) << c.name;
}

}  // namespace
}  // namespace mendora
