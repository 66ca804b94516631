/*
 * Runs the dbfutil subcommands on xbase tables. `runDbfutil` looks up the first argument in a
 * table of commands and passes the remaining arguments to that command's function. Each command
 * returns the exit code: 0 on success, 1 when verify reports findings or a file cannot be used,
 * and 2 on a usage error. Any exception a command throws is printed and turned into code 1.
 * Commands that only read open the table read-only. Commands that change it open it for exclusive
 * use and close it when done, except repair, which works on the paths directly.
 */
#include "tools/dbfutil/commands.h"

#include <fstream>
#include <functional>
#include <map>
#include <ostream>

#include "tools/dbfutil/csv.h"
#include "tools/dbfutil/field_list.h"
#include "tools/dbfutil/verify.h"
#include "xbase/codepage.h"
#include "xbase/error.h"
#include "xbase/number_text.h"
#include "xbase/table.h"
#include "xbase/table_files.h"
#include "xbase/table_repair.h"

namespace dbfutil {
namespace {

constexpr const char* kUsage =
    "usage: dbfutil COMMAND ARGS\n"
    "  info TABLE                      header, fields, tags and index pages used and free\n"
    "  dump TABLE [TAG]                records as CSV (UTF-8), in record or tag order\n"
    "  verify TABLE...                 checks header, memos and every tag; exit 1 on findings\n"
    "  create TABLE FIELDS [TAG...]    FIELDS like \"NUMERO,N,6,0;FECHA,D\"; TAG like\n"
    "                                  \"NAME=key text\" or \"-NAME=key text\" (descending)\n"
    "  import TABLE CSV                appends rows of a UTF-8 CSV whose first line names fields\n"
    "  reindex TABLE                   rebuilds every tag\n"
    "  repair TABLE...                 settles an interrupted pack, lowers a count of more\n"
    "                                  records than the file holds, cuts off uncommitted\n"
    "                                  records, marks blank ones deleted, rebuilds tags\n"
    "                                  that disagree; as at start-up\n"
    "  pack TABLE                      removes deleted records\n";

std::unique_ptr<xbase::Table> openExclusive(const std::string& path) {
    return xbase::Table::open(path, xbase::OpenOptions::exclusiveUse());
}

// Renders a field of the current record for CSV output. Numbers are written with the field's own
// decimals, an empty date becomes empty text, and logicals become T or F. Every other type is
// converted from Windows-1252 to UTF-8.
std::string fieldText(const xbase::Table& t, size_t i) {
    const xbase::Value v = t.get(i);
    switch (v.type) {
        case xbase::ValueType::Numeric:
            return xbase::formatFixed(v.number, t.field(i).decimals);
        case xbase::ValueType::Date:
            return v.date.empty() ? "" : v.date.dtos();
        case xbase::ValueType::Logical:
            return v.logical ? "T" : "F";
        default:
            return xbase::cp1252ToUtf8(v.text);
    }
}

// This is the reverse of `fieldText`, for importing. An empty logical text, or one not starting
// with T, t, Y or y, is false. A date that does not parse throws invalid_argument, which
// `runDbfutil` reports and turns into code 1.
xbase::Value parseValue(const xbase::FieldDescriptor& f, const std::string& text) {
    switch (f.type) {
        case 'N':
        case 'F':
            return xbase::Value::numeric(xbase::parseNumber(text));
        case 'D': {
            const auto d = xbase::Date::fromDtos(text);
            if (!d) throw std::invalid_argument("not a date (YYYYMMDD): \"" + text + "\"");
            return xbase::Value::ofDate(*d);
        }
        case 'L':
            return xbase::Value::ofLogical(!text.empty() &&
                                           std::string("TtYy").find(text[0]) != std::string::npos);
        default: {
            xbase::Value v = xbase::Value::character(xbase::utf8ToCp1252(text));
            // Memo text is built as character text and then retyped, so `put` stores it as a memo.
            if (f.type == 'M') v.type = xbase::ValueType::Memo;
            return v;
        }
    }
}

// Too few arguments prints the full usage, not just the message for this command.
bool needArgs(const std::vector<std::string>& args, size_t min, std::ostream& err) {
    if (args.size() >= min) return true;
    err << kUsage;
    return false;
}

}  // namespace

int cmdInfo(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!needArgs(args, 1, err)) return 2;
    xbase::OpenOptions options;
    options.readOnly = true;
    auto t = xbase::Table::open(args[0], options);
    out << "table: " << t->path() << "\nrecords: " << t->recCount()
        << "\nfields: " << t->fieldCount() << "\n";
    for (size_t i = 0; i < t->fieldCount(); ++i) {
        const auto& f = t->field(i);
        out << "  " << i + 1 << "  " << f.name << "  " << f.type << "  " << f.length << "  "
            << int(f.decimals) << "\n";
    }
    out << "tags: " << t->tagCount() << "\n";
    for (size_t i = 0; i < t->tagCount(); ++i)
        out << "  " << t->tagName(i) << (t->tagDescending(i) ? "  descending" : "")
            << (t->tagUnique(i) ? "  unique" : "") << "  \"" << t->tagKeyExpr(i) << "\""
            << (t->tagForExpr(i).empty() ? "" : "  for \"" + t->tagForExpr(i) + "\"") << "\n";
    // The page counts are printed only when the table has at least one tag.
    if (t->tagCount() > 0) {
        const xbase::Table::IndexPages pages = t->indexPages();
        out << "index pages: " << pages.used << " used, " << pages.free << " free\n";
    }
    return 0;
}

int cmdDump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!needArgs(args, 1, err)) return 2;
    xbase::OpenOptions options;
    options.readOnly = true;
    auto t = xbase::Table::open(args[0], options);
    if (args.size() > 1) t->setOrder(args[1]);
    out << "RECNO,DELETED";
    for (size_t i = 0; i < t->fieldCount(); ++i)
        out << "," << t->field(i).name;
    out << "\n";
    // In tag order the walk follows that tag; without a tag it follows record order. Deleted
    // records are listed too, marked with '*'.
    for (t->goTop(); !t->eof(); t->skip()) {
        out << t->recno() << "," << (t->deleted() ? "*" : "");
        for (size_t i = 0; i < t->fieldCount(); ++i)
            out << "," << csvField(fieldText(*t, i));
        out << "\n";
    }
    return 0;
}

int cmdVerify(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!needArgs(args, 1, err)) return 2;
    size_t findings = 0;
    // Findings are added up over all the tables, so a single table with findings makes the exit
    // code 1.
    for (const std::string& path : args) {
        for (const std::string& finding : verifyTable(path)) {
            out << path << ": " << finding << "\n";
            ++findings;
        }
    }
    if (findings == 0) out << "ok\n";
    return findings == 0 ? 0 : 1;
}

int cmdCreate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!needArgs(args, 2, err)) return 2;
    std::vector<TagRequest> tags;
    // The tag requests are parsed before `create`, so a malformed tag request throws before any
    // file is written.
    for (size_t i = 2; i < args.size(); ++i)
        tags.push_back(parseTagRequest(args[i]));
    xbase::Table::create(args[0], parseFieldList(args[1]));
    auto t = openExclusive(args[0]);
    for (const TagRequest& tag : tags)
        t->createTag(tag.name, tag.keyExpr, tag.descending);
    t->close();
    out << "created " << args[0] << "\n";
    return 0;
}

int cmdImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!needArgs(args, 2, err)) return 2;
    std::ifstream in(args[1], std::ios::binary);
    if (!in) {
        err << "cannot read " << args[1] << "\n";
        return 1;
    }
    auto t = openExclusive(args[0]);
    const auto header = readCsvRecord(in);
    // An empty CSV imports nothing, succeeds, and prints no count.
    if (!header) return 0;
    std::vector<size_t> columns;
    // Every header name must name a field. Otherwise the import stops before any row is appended.
    for (const std::string& name : *header) {
        const auto index = t->fieldIndex(name);
        if (!index) {
            err << "no field " << name << " in " << args[0] << "\n";
            return 1;
        }
        columns.push_back(*index);
    }
    size_t rows = 0;
    while (const auto row = readCsvRecord(in)) {
        // A blank line reads as one empty field, and it is skipped without appending a record.
        if (row->size() == 1 && row->front().empty()) continue;
        t->append();
        // Columns beyond the header are ignored. In a short row, the fields it lacks are left as
        // `append` set them.
        for (size_t c = 0; c < columns.size() && c < row->size(); ++c)
            t->put(columns[c], parseValue(t->field(columns[c]), (*row)[c]));
        ++rows;
    }
    t->close();
    out << "imported " << rows << " rows\n";
    return 0;
}

int cmdReindex(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!needArgs(args, 1, err)) return 2;
    auto t = openExclusive(args[0]);
    t->reindex();
    t->close();
    out << "reindexed " << args[0] << "\n";
    return 0;
}

int cmdRepair(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!needArgs(args, 1, err)) return 2;
    for (const std::string& path : args) {
        // The files settle first, as at start-up: the check reads the table
        // a finished or undone pack left, and no temporary file stays behind.
        xbase::tidyTableFiles(path);
        const std::vector<std::string> lines = xbase::describeRepair(xbase::repairTable(path));
        // A table the repair left unchanged still gets one line, so every path shows up in the
        // output.
        if (lines.empty()) out << path << ": sound, left as it was\n";
        for (const std::string& line : lines)
            out << path << ": " << line << "\n";
    }
    // Repair returns 0 even when it changed something. Only an exception makes it fail.
    return 0;
}

int cmdPack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!needArgs(args, 1, err)) return 2;
    auto t = openExclusive(args[0]);
    t->pack();
    // The count is read after the pack, so it no longer includes the removed records.
    out << "packed " << args[0] << ": " << t->recCount() << " records\n";
    t->close();
    return 0;
}

int runDbfutil(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err) {
    using Command =
        std::function<int(const std::vector<std::string>&, std::ostream&, std::ostream&)>;
    // Built once on the first call. The command name is argv[0]: the program's own name must not
    // be passed in.
    static const std::map<std::string, Command> commands = {
        {"info", cmdInfo},     {"dump", cmdDump},     {"verify", cmdVerify},
        {"create", cmdCreate}, {"import", cmdImport}, {"reindex", cmdReindex},
        {"pack", cmdPack},     {"repair", cmdRepair},
    };
    if (argv.empty() || !commands.count(argv[0])) {
        err << kUsage;
        return 2;
    }
    try {
        // The command receives the arguments after its name.
        return commands.at(argv[0])({argv.begin() + 1, argv.end()}, out, err);
    } catch (const xbase::Error& e) {
        err << "dbfutil: " << e.what() << "\n";
    } catch (const std::exception& e) {
        err << "dbfutil: " << e.what() << "\n";
    }
    return 1;
}

}  // namespace dbfutil
