#pragma once
// mendora-cli show and diff: saved reports read, converted and compared. Neither needs a
// printer, so neither waits for the window or another run.

#include <QString>
#include <iosfwd>

namespace mendora {

struct ShowRequest {
    QString file;
    QString output;  ///< a file whose ending gives the form, "-" or empty for standard output
    QString format;  ///< txt, xml, qel or xml.qel for standard output (default txt)
    bool json = false, quiet = false;
};
/// Exit 0 shown, 2 usage, 5 the report or the output file could not be read or written.
int RunShow(const ShowRequest& request, std::ostream& out, std::ostream& err, bool terminal);

struct DiffRequest {
    QString before, after;
    bool json = false;
    bool force = false;  ///< compare reports of two printers as well
    bool quiet = false;  ///< the exit status alone
};
/// Exit 0 nothing changed, 1 something did, 2 usage (two printers without --force), 5 a
/// report could not be read.
int RunDiff(const DiffRequest& request, std::ostream& out, std::ostream& err, bool terminal);

}  // namespace mendora
