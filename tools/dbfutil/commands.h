#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace dbfutil {

// Each command takes its arguments (after the command name), writes its
// output and findings to out, errors to err, and returns the exit status.
int cmdInfo(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int cmdDump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int cmdVerify(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int cmdCreate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int cmdImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int cmdReindex(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int cmdRepair(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int cmdPack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Dispatches "dbfutil COMMAND ARGS..."; prints the usage for anything else.
int runDbfutil(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err);

}  // namespace dbfutil
