#pragma once
// Inside the report readers: the two layout readers and what they share.

#include <QByteArray>
#include <QString>

#include "report/SavedReport.h"

namespace mendora::report {

/// `bytes` as a short readable quote for an error message.
QString Quoted(const QByteArray& bytes);

/// Stores a field's text, refusing a text the decoder could not have made and a field that
/// the layout shows twice (ShotCountClear_time) with two different texts. Empty when stored.
QString StoreField(SavedReport& report, const std::string& name, const QByteArray& value);

ReportReading ReadReportText(const QByteArray& bytes);
ReportReading ReadReportXml(const QByteArray& bytes);

/// A refusal at `line`.
ReportReading LineError(int line, const QString& what);

}  // namespace mendora::report
