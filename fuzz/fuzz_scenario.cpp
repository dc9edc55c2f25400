// Reads any scenario text: it is taken or refused with a reason, never with undefined
// behaviour (UBSan checks the number conversions), and a taken one saves and reads back.
#include <cstdint>
#include <cstdlib>

#include <QJsonDocument>
#include <QJsonObject>

#include "sim/model/Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QJsonDocument doc =
        QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!doc.isObject()) return 0;
    QString error;
    // Files the scenario names are looked for in a folder that does not exist.
    const auto state =
        vx41sim::ParseScenario(doc.object(), QStringLiteral("/nonexistent-fuzz"), &error);
    if (!state) {
        if (error.isEmpty()) std::abort();
        return 0;
    }
    QString again;
    if (!vx41sim::ParseScenario(vx41sim::StateToJson(*state), QString(), &again)) std::abort();
    return 0;
}
