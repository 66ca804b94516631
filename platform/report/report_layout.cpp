#include "platform/report/report_layout.h"

#include <QString>

#include "platform/report/band_builder.h"
#include "platform/report/fragment.h"
#include "xbase/error.h"

namespace vitaplena::report {
namespace {

// Closer than this is the same place: positions come from sums of millimetres.
constexpr double kEpsilon = 0.01;

bool sameName(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

bool sameValue(const xbase::Value& a, const xbase::Value& b) {
    if (a.type != b.type) return false;
    switch (a.type) {
        case xbase::ValueType::Numeric:
            return a.number == b.number;
        case xbase::ValueType::Date:
            return a.date == b.date;
        case xbase::ValueType::Logical:
            return a.logical == b.logical;
        default:
            return a.text == b.text;
    }
}

struct CompiledVariable {
    const VariableSpec* spec = nullptr;
    size_t index = 0;
    std::optional<xbase::Expression> initial;
    std::optional<xbase::Expression> update;
};

struct CompiledGroup {
    const GroupSpec* spec = nullptr;
    xbase::Expression key;
    std::vector<const CompiledBand*> headers;
    std::vector<const CompiledBand*> footers;
};

}  // namespace

QSizeF paperSize(Paper paper) {
    switch (paper) {
        case Paper::Legal:
            return {215.9, 355.6};
        case Paper::A4:
            return {210, 297};
        case Paper::A5:
            return {148, 210};
        case Paper::Executive:
            return {184.15, 266.7};
        case Paper::Letter:
            break;
    }
    return {215.9, 279.4};
}

struct ReportLayout::Impl {
    const Definition& def;
    ReportData& data;
    ReportVariables& vars;
    PageSetup setup;
    BandBuilder builder;

    std::vector<CompiledBand> bands;
    std::vector<CompiledVariable> variables;
    std::vector<CompiledGroup> groups;

    RenderedReport out;
    std::vector<Row> rows;
    std::vector<xbase::Value> groupKeys;
    const Row* positioned = nullptr;
    const Row* lastPrinted = nullptr;
    double cursor = 0;
    double bodyTop = 0;  // below the page header and the repeated group headers
    bool pageHasBody = false;
    size_t openGroups = 0;  // the outermost groups whose header printed and footer has not

    Impl(const Definition& d, ReportData& rd, ReportVariables& v, const PageSetup& s,
         const QString& folder)
        : def(d), data(rd), vars(v), setup(s), builder(rd, d.page.font, folder) {}

    void compile() {
        for (const VariableSpec& spec : def.variables)
            vars.declare(spec.name);
        for (const Band& b : def.bands)
            bands.push_back(compileBand(b, data));
        for (const VariableSpec& spec : def.variables) {
            CompiledVariable v{&spec, *vars.find(spec.name), std::nullopt, std::nullopt};
            if (!spec.initial.empty()) v.initial = data.compile(spec.initial);
            if (!spec.update.empty()) v.update = data.compile(spec.update);
            variables.push_back(std::move(v));
        }
        for (const GroupSpec& g : def.groups) {
            CompiledGroup cg{&g, data.compile(g.key), {}, {}};
            for (const CompiledBand& b : bands) {
                if (!sameName(b.band->group, g.name)) continue;
                (b.band->kind == BandKind::GroupHeader ? cg.headers : cg.footers).push_back(&b);
            }
            groups.push_back(std::move(cg));
        }
    }

    std::vector<const CompiledBand*> bandsOf(BandKind kind) const {
        std::vector<const CompiledBand*> found;
        for (const CompiledBand& b : bands)
            if (b.band->kind == kind) found.push_back(&b);
        return found;
    }

    double footerHeight() const {
        double h = 0;
        for (const CompiledBand* b : bandsOf(BandKind::PageFooter))
            h += b->band->height;
        return h;
    }
    double bodyBottom() const {
        return setup.paper.height() - def.page.marginBottom - footerHeight();
    }

    void positionAt(const Row* row) {
        positioned = row;
        if (row) data.position(*row);
    }

    void setNumber(std::string_view name, double n) {
        vars.put(*vars.find(name), xbase::Value::numeric(n));
    }

    // --- Variables.
    void resetVariables(const std::string& scope) {
        for (const CompiledVariable& v : variables) {
            if (!sameName(v.spec->reset, scope)) continue;
            if (const auto& given = vars.callerValue(v.index)) {
                vars.put(v.index, *given);
            } else if (v.initial) {
                vars.put(v.index, v.initial->evaluate(data));
            }
        }
    }
    void startVariables() {
        for (const CompiledVariable& v : variables)
            vars.put(v.index, vars.callerValue(v.index).value_or(xbase::Value::character("")));
        resetVariables("report");
        resetVariables("page");
        for (const CompiledGroup& g : groups)
            resetVariables(g.spec->name);
    }
    void updateVariables() {
        for (size_t i = 0; i < vars.size(); ++i)
            if (const auto& fixed = vars.callerUpdate(i)) vars.put(i, *fixed);
        for (const CompiledVariable& v : variables)
            if (!vars.callerUpdate(v.index) && v.update)
                vars.put(v.index, v.update->evaluate(data));
    }

    // --- Pages.
    void startPage() {
        out.pages.emplace_back();
        setNumber(ReportVariables::kPageNo, static_cast<double>(out.pages.size()));
        cursor = def.page.marginTop;
        pageHasBody = false;
        resetVariables("page");
        for (const CompiledBand* b : bandsOf(BandKind::PageHeader))
            if (const auto f = builder.build(*b)) place(*f);
        repeatHeaders();
        bodyTop = cursor;
    }

    // The headers marked to repeat of the groups that go on over this page,
    // with the values of the row they go on with.
    void repeatHeaders() {
        for (size_t i = 0; i < openGroups; ++i)
            for (const CompiledBand* b : groups[i].headers)
                if (b->band->repeat)
                    if (const auto f = builder.build(*b)) place(*f);
    }

    void closePage() {
        const Row* current = positioned;
        if (lastPrinted) positionAt(lastPrinted);
        double y = bodyBottom();
        for (const CompiledBand* b : bandsOf(BandKind::PageFooter)) {
            if (const auto f = builder.build(*b)) {
                appendShifted(out.pages.back(), f->items, QPointF(def.page.marginLeft, y));
                y += f->height;
            }
        }
        positionAt(current);
    }

    void place(const Fragment& f) {
        appendShifted(out.pages.back(), f.items, QPointF(def.page.marginLeft, cursor));
        cursor += f.height;
    }

    void newPage() {
        closePage();
        startPage();
    }

    // A body band: on this page when it fits. One that does not goes whole to
    // the next page when it fits on a page; a taller one starts here and flows
    // on over the pages it needs.
    void printBand(const CompiledBand& band) {
        if (band.band->newPage && pageHasBody) newPage();
        const auto f = builder.build(band);
        if (!f) return;
        const bool fits = cursor + f->height <= bodyBottom() + kEpsilon;
        if (!fits && pageHasBody && f->height <= bodyBottom() - bodyTop) {
            newPage();
            return printBand(band);
        }
        lastPrinted = positioned;
        flow(*f);
    }

    // Prints as much of the fragment as the page holds, cut between lines,
    // and the rest after the page header of the next pages.
    void flow(Fragment f) {
        for (;;) {
            const double room = bodyBottom() - cursor;
            if (f.height <= room + kEpsilon) break;
            double cut = breakBefore(f.items, room - kSeam);
            if (cut <= kEpsilon && pageHasBody) {
                newPage();
                continue;
            }
            // Not one line fits on an empty page: cut it where the page ends.
            if (cut <= kEpsilon) cut = room - kSeam;
            if (cut <= kEpsilon) break;
            auto [head, tail] = splitAt(f, cut);
            place(head);
            pageHasBody = true;
            if (isBlank(tail.items)) return;
            newPage();
            f = std::move(tail);
        }
        place(f);
        pageHasBody = true;
    }
    void printAll(const std::vector<const CompiledBand*>& list) {
        for (const CompiledBand* b : list)
            printBand(*b);
    }

    // --- Groups.
    std::vector<xbase::Value> keysNow() const {
        std::vector<xbase::Value> keys;
        for (const CompiledGroup& g : groups)
            keys.push_back(g.key.evaluate(data));
        return keys;
    }
    void printFooters(size_t from) {
        for (size_t i = groups.size(); i-- > from;) {
            printAll(groups[i].footers);
            openGroups = i;
        }
    }
    void printHeaders(size_t from) {
        for (size_t i = from; i < groups.size(); ++i) {
            resetVariables(groups[i].spec->name);
            if (groups[i].spec->newPage && pageHasBody) newPage();
            printAll(groups[i].headers);
            openGroups = i + 1;
        }
    }

    void printRow(size_t r) {
        positionAt(&rows[r]);
        const std::vector<xbase::Value> keys = keysNow();
        size_t changed = 0;
        if (r > 0) {
            while (changed < keys.size() && sameValue(keys[changed], groupKeys[changed]))
                ++changed;
            if (changed < keys.size()) {
                positionAt(&rows[r - 1]);
                printFooters(changed);
                positionAt(&rows[r]);
            }
        }
        groupKeys = keys;
        if (r == 0 || changed < keys.size()) printHeaders(changed);
        updateVariables();
        printAll(bandsOf(BandKind::Detail));
    }

    void pass(double pageCount) {
        out.pages.clear();
        positioned = lastPrinted = nullptr;
        openGroups = 0;
        setNumber(ReportVariables::kPageCount, pageCount);
        if (!rows.empty()) positionAt(&rows.front());
        startVariables();
        startPage();
        printAll(bandsOf(BandKind::Title));
        for (size_t r = 0; r < rows.size(); ++r)
            printRow(r);
        if (!rows.empty()) printFooters(0);
        printAll(bandsOf(BandKind::Summary));
        closePage();
    }
};

ReportLayout::ReportLayout(const Definition& definition, ReportData& data,
                           ReportVariables& variables, const PageSetup& setup,
                           const QString& folder)
    : impl_(std::make_unique<Impl>(definition, data, variables, setup, folder)) {}

ReportLayout::~ReportLayout() = default;

RenderedReport ReportLayout::run(const std::string& callerFilter) {
    Impl& m = *impl_;
    m.compile();
    std::vector<ReportData::RowFilter> filters;
    if (!m.def.filter.empty()) filters.push_back(m.data.compileFilter(m.def.filter));
    if (!callerFilter.empty()) filters.push_back(m.data.compileFilter(callerFilter));
    m.rows = m.data.collectRows(filters);
    m.out.setup = m.setup;
    // The first pass counts the pages, so that "PageCount" is right in the second.
    m.pass(0);
    m.pass(static_cast<double>(m.out.pages.size()));
    return std::move(m.out);
}

}  // namespace vitaplena::report
