#pragma once
// The per-machine data folder tree: "Orvane Corporation/Mendora/" with "log", "backup" and
// "env" under the user's data home. Every file path of the program is built from the two
// folder strings this sets on the operation log.

#include <QString>

namespace mendora {

class OperationLog;

inline constexpr char kCompanyFolder[] = "Orvane Corporation";

/// Where the data tree lives; empty when it cannot be resolved.
struct FolderRecord {
    QString name;      ///< the subfolder being prepared, e.g. "Mendora/log"
    QString dataHome;  ///< the shared data location (XDG data home)
    QString exePath;   ///< the running executable, for the fallback without a data location
};

/// Resolves the folder `name` below the company folder, creating what is missing (folders
/// are not world-writable), and writes its path without a trailing "/" into `out`. Without a
/// data location, falls back to the executable's folder (a last "Program" component dropped)
/// and creates nothing.
bool PrepareDataFolder(FolderRecord& record, const QString& name, QString& out);

/// Sets the log's program and data folders and creates the tree in its order: "Mendora",
/// "Mendora/log", "Mendora/backup", "Mendora/env", removing the temporaries a killed save
/// left in the last three (it runs under the instance lock). False only when the executable's own
/// path is unknown. `exePath` defaults to the running program.
bool CreateDataFolders(OperationLog& log, QString exePath = QString());

}  // namespace mendora
