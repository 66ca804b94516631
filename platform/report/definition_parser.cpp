#include "platform/report/definition_parser.h"

#include <QStringList>
#include <functional>
#include <map>

#include "platform/report/definition_error.h"
#include "platform/report/definition_tokens.h"
#include "xbase/error.h"
#include "xbase/expr/expression.h"

namespace vitaplena::report {
namespace {

// Every name resolves: only syntax and function names are checked at load.
class AnyName : public xbase::ExprResolver {
  public:
    std::optional<xbase::FieldRef> resolve(std::string_view, std::string_view) const override {
        return xbase::FieldRef{};
    }
};

[[noreturn]] void fail(int line, const QString& what) {
    throw DefinitionError(line, what);
}

ExprText checkedExpr(const std::string& text, int line) {
    try {
        xbase::Expression::compile(text, AnyName());
    } catch (const xbase::Error&) {
        fail(line,
             QStringLiteral("la expresión {%1} no es válida").arg(QString::fromStdString(text)));
    }
    return ExprText{text, line};
}

double number(const QString& text, int line) {
    bool ok = false;
    const double n = text.toDouble(&ok);
    if (!ok) fail(line, QStringLiteral("se esperaba un número y se encontró «%1»").arg(text));
    return n;
}

// The positional words and options of one statement, taken in turn.
class Args {
  public:
    explicit Args(const Statement& s) : s_(s) {
        for (size_t i = 1; i < s.tokens.size(); ++i) {
            const Token& t = s.tokens[i];
            if (t.kind == TokenKind::Option) {
                options_[t.text.toLower()] = &t;
            } else {
                positional_.push_back(&t);
            }
        }
    }

    int line() const { return s_.line; }
    QString keyword() const { return s_.tokens[0].text.toLower(); }

    const Token& next(const char* what) {
        if (used_ >= positional_.size())
            fail(line(), QStringLiteral("falta %1").arg(QString::fromUtf8(what)));
        return *positional_[used_++];
    }
    QString word(const char* what) {
        const Token& t = next(what);
        if (t.kind != TokenKind::Word)
            fail(t.line, QStringLiteral("se esperaba %1").arg(QString::fromUtf8(what)));
        return t.text;
    }
    double num(const char* what) { return number(word(what), line()); }
    ExprText expr(const char* what) {
        const Token& t = next(what);
        if (t.kind != TokenKind::Expr)
            fail(t.line,
                 QStringLiteral("se esperaba %1 entre llaves").arg(QString::fromUtf8(what)));
        return checkedExpr(t.expr, t.line);
    }
    bool hasNext() const { return used_ < positional_.size(); }

    // A bare word among the remaining positional ones, taken when present.
    bool flag(const char* name) {
        for (size_t i = used_; i < positional_.size(); ++i) {
            const Token* t = positional_[i];
            if (t->kind == TokenKind::Word &&
                t->text.compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0) {
                positional_.erase(positional_.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }

    const Token* option(const char* name) {
        const auto it = options_.find(QString::fromUtf8(name));
        if (it == options_.end()) return nullptr;
        const Token* t = it->second;
        options_.erase(it);
        return t;
    }
    std::optional<QString> text(const char* name) {
        const Token* t = option(name);
        if (!t) return std::nullopt;
        if (t->valueKind == TokenKind::Expr)
            fail(t->line, QStringLiteral("%1= no lleva una expresión").arg(name));
        return QString::fromStdString(t->expr);
    }
    std::optional<double> optNumber(const char* name) {
        const auto t = text(name);
        if (!t) return std::nullopt;
        return number(*t, line());
    }
    ExprText optExpr(const char* name) {
        const Token* t = option(name);
        if (!t) return {};
        if (t->valueKind != TokenKind::Expr)
            fail(t->line, QStringLiteral("%1= lleva una expresión entre llaves").arg(name));
        return checkedExpr(t->expr, t->line);
    }

    // Nothing may be left over: a misspelt option must not pass unnoticed.
    void done() const {
        if (used_ < positional_.size()) {
            const Token* t = positional_[used_];
            const QString shown = t->kind == TokenKind::Expr ? QStringLiteral("{…}") : t->text;
            fail(t->line, QStringLiteral("sobra «%1»").arg(shown));
        }
        if (!options_.empty())
            fail(line(), QStringLiteral("opción desconocida «%1=»").arg(options_.begin()->first));
    }

  private:
    const Statement& s_;
    std::vector<const Token*> positional_;
    size_t used_ = 0;
    std::map<QString, const Token*> options_;
};

Align alignOf(const QString& text, int line) {
    const QString t = text.toLower();
    if (t == "left" || t == "izquierda") return Align::Left;
    if (t == "center" || t == "centro") return Align::Center;
    if (t == "right" || t == "derecha") return Align::Right;
    fail(line, QStringLiteral("alineación desconocida «%1»").arg(text));
}

QColor colourOf(const QString& text, int line) {
    const QColor c = QColor::fromString(text);
    if (!c.isValid()) fail(line, QStringLiteral("color desconocido «%1»").arg(text));
    return c;
}

void readFont(Args& a, FontSpec& font) {
    if (const auto family = a.text("font")) font.family = *family;
    if (const auto size = a.optNumber("size")) {
        if (*size <= 0) fail(a.line(), QStringLiteral("el tamaño de letra debe ser mayor a 0"));
        font.size = *size;
    }
    font.bold = a.flag("bold");
    font.italic = a.flag("italic");
    font.underline = a.flag("underline");
}

void readFormat(Args& a, ValueFormat& format) {
    if (const auto d = a.optNumber("decimals")) format.decimals = static_cast<int>(*d);
    if (const auto date = a.text("date")) format.date = *date;
    format.thousands = a.flag("thousands");
    format.blankZero = a.flag("blankzero");
    if (a.flag("keepblanks")) format.trim = false;
}

void readBox(Args& a, Element& e) {
    e.x = a.num("la posición x");
    e.y = a.num("la posición y");
    e.w = a.num("el ancho");
    e.h = a.num("el alto");
}

Element element(Args& a) {
    static const std::map<QString, ElementKind> kinds = {
        {"text", ElementKind::Text}, {"field", ElementKind::Field},
        {"memo", ElementKind::Memo}, {"line", ElementKind::Line},
        {"box", ElementKind::Box},   {"picture", ElementKind::Picture}};
    const auto kind = kinds.find(a.keyword());
    if (kind == kinds.end())
        fail(a.line(), QStringLiteral("elemento desconocido «%1»").arg(a.keyword()));
    Element e;
    e.kind = kind->second;
    e.line = a.line();
    if (e.kind == ElementKind::Line) {
        e.x = a.num("la posición x");
        e.y = a.num("la posición y");
        e.w = a.num("la posición x final") - e.x;
        e.h = a.num("la posición y final") - e.y;
    } else {
        readBox(a, e);
    }
    if (e.kind == ElementKind::Text) {
        const Token& t = a.next("el texto entre comillas");
        if (t.kind != TokenKind::String) fail(t.line, QStringLiteral("el texto va entre comillas"));
        e.text = t.text;
    } else if (e.kind == ElementKind::Field || e.kind == ElementKind::Memo) {
        e.value = a.expr("la expresión");
    } else if (e.kind == ElementKind::Picture) {
        const Token& t = a.next("el archivo de la imagen");
        if (t.kind == TokenKind::String)
            e.text = t.text;
        else if (t.kind == TokenKind::Expr)
            e.value = checkedExpr(t.expr, t.line);
        else
            fail(t.line, QStringLiteral("la imagen es un archivo entre comillas o una expresión"));
    }
    if (const auto align = a.text("align")) e.align = alignOf(*align, a.line());
    if (const auto color = a.text("color")) e.color = colourOf(*color, a.line());
    if (const auto fill = a.text("fill")) e.fill = colourOf(*fill, a.line());
    if (const auto width = a.optNumber("width")) e.penWidth = *width;
    e.when = a.optExpr("if");
    e.grow = a.flag("grow") || e.kind == ElementKind::Memo;
    e.fit = a.flag("fit");
    if (e.fit && (e.grow || (e.kind != ElementKind::Text && e.kind != ElementKind::Field)))
        fail(a.line(), QStringLiteral("«fit» es para un texto o un campo de una sola línea"));
    readFont(a, e.font);
    readFormat(a, e.format);
    a.done();
    return e;
}

const std::map<QString, BandKind>& bandKinds() {
    static const std::map<QString, BandKind> kinds = {{"title", BandKind::Title},
                                                      {"page-header", BandKind::PageHeader},
                                                      {"page-footer", BandKind::PageFooter},
                                                      {"group-header", BandKind::GroupHeader},
                                                      {"group-footer", BandKind::GroupFooter},
                                                      {"detail", BandKind::Detail},
                                                      {"summary", BandKind::Summary}};
    return kinds;
}

class Parser {
  public:
    Definition run(const QString& text) {
        const std::vector<Statement> statements = splitStatements(text);
        for (size_t i = 0; i < statements.size(); ++i) {
            Args a(statements[i]);
            if (a.keyword() == "band") {
                i = band(a, statements, i);
            } else {
                topLevel(a);
            }
        }
        validate();
        return std::move(d_);
    }

  private:
    void topLevel(Args& a) {
        static const std::map<QString, void (Parser::*)(Args&)> handlers = {
            {"report", &Parser::report}, {"page", &Parser::page},
            {"font", &Parser::font},     {"table", &Parser::table},
            {"join", &Parser::join},     {"variable", &Parser::variable},
            {"group", &Parser::group},   {"filter", &Parser::filter}};
        const auto it = handlers.find(a.keyword());
        if (it == handlers.end())
            fail(a.line(), QStringLiteral("instrucción desconocida «%1»").arg(a.keyword()));
        (this->*(it->second))(a);
        a.done();
    }

    void report(Args& a) {
        const Token& t = a.next("el título entre comillas");
        if (t.kind != TokenKind::String)
            fail(t.line, QStringLiteral("el título va entre comillas"));
        d_.title = t.text;
    }

    void page(Args& a) {
        PageSpec& p = d_.page;
        if (const auto paper = a.text("paper")) p.paper = paperOf(*paper, a.line());
        if (const auto o = a.text("orientation")) {
            if (o->toLower() != "portrait" && o->toLower() != "landscape")
                fail(a.line(), QStringLiteral("orientación desconocida «%1»").arg(*o));
            p.landscape = o->toLower() == "landscape";
        }
        if (const auto m = a.text("margins")) margins(*m, a.line());
        if (const auto cell = a.optNumber("cell")) {
            if (*cell <= 0) fail(a.line(), QStringLiteral("cell= debe ser mayor a 0"));
            p.exportCell = *cell;
        }
    }

    static Paper paperOf(const QString& text, int line) {
        static const std::map<QString, Paper> papers = {{"letter", Paper::Letter},
                                                        {"legal", Paper::Legal},
                                                        {"a4", Paper::A4},
                                                        {"a5", Paper::A5},
                                                        {"executive", Paper::Executive}};
        const auto it = papers.find(text.toLower());
        if (it == papers.end()) fail(line, QStringLiteral("papel desconocido «%1»").arg(text));
        return it->second;
    }

    void margins(const QString& text, int line) {
        const QStringList parts = text.split(',');
        if (parts.size() != 4)
            fail(line, QStringLiteral("margins= lleva cuatro números: izquierdo,superior,derecho,"
                                      "inferior"));
        PageSpec& p = d_.page;
        p.marginLeft = number(parts[0], line);
        p.marginTop = number(parts[1], line);
        p.marginRight = number(parts[2], line);
        p.marginBottom = number(parts[3], line);
    }

    void font(Args& a) {
        FontSpec f = d_.page.font;
        if (const auto family = a.text("family")) f.family = *family;
        readFont(a, f);
        d_.page.font = f;
    }

    void table(Args& a) {
        if (!d_.tables.empty())
            fail(a.line(), QStringLiteral("solo hay una tabla principal; las demás se unen con "
                                          "«join»"));
        TableSpec t = tableCommon(a);
        if (const auto order = a.text("order")) t.order = order->toStdString();
        d_.tables.push_back(t);
    }

    void join(Args& a) {
        if (d_.tables.empty())
            fail(a.line(), QStringLiteral("«join» va después de la tabla principal («table»)"));
        TableSpec t = tableCommon(a);
        t.byRecno = a.flag("recno");
        const auto tag = a.text("tag");
        if (t.byRecno == tag.has_value())
            fail(a.line(), QStringLiteral("«join» necesita tag= o recno, y solo uno de los dos"));
        if (tag) t.order = tag->toStdString();
        t.key = a.optExpr("key");
        if (t.key.empty()) fail(a.line(), QStringLiteral("«join» necesita key={…}"));
        t.many = a.flag("many");
        if (t.many && t.byRecno)
            fail(a.line(), QStringLiteral("un «join» por número de registro da un solo registro: "
                                          "sobra «many»"));
        d_.tables.push_back(t);
    }

    TableSpec tableCommon(Args& a) {
        TableSpec t;
        t.line = a.line();
        t.alias = a.word("el nombre de la tabla").toStdString();
        const auto file = a.text("file");
        if (!file) fail(a.line(), QStringLiteral("falta file= con el archivo de la tabla"));
        t.file = file->toStdString();
        for (const TableSpec& other : d_.tables)
            if (QString::fromStdString(other.alias)
                    .compare(QString::fromStdString(t.alias), Qt::CaseInsensitive) == 0)
                fail(a.line(), QStringLiteral("la tabla «%1» ya está declarada")
                                   .arg(QString::fromStdString(t.alias)));
        return t;
    }

    void variable(Args& a) {
        VariableSpec v;
        v.line = a.line();
        v.name = a.word("el nombre de la variable").toStdString();
        v.initial = a.optExpr("value");
        v.update = a.optExpr("update");
        if (const auto reset = a.text("reset")) v.reset = reset->toStdString();
        d_.variables.push_back(v);
    }

    void group(Args& a) {
        GroupSpec g;
        g.line = a.line();
        g.name = a.word("el nombre del grupo").toStdString();
        g.key = a.optExpr("key");
        if (g.key.empty()) fail(a.line(), QStringLiteral("«group» necesita key={…}"));
        g.newPage = a.flag("newpage");
        d_.groups.push_back(g);
    }

    void filter(Args& a) {
        if (!d_.filter.empty()) fail(a.line(), QStringLiteral("el filtro ya está declarado"));
        d_.filter = a.expr("el filtro");
    }

    size_t band(Args& a, const std::vector<Statement>& statements, size_t at) {
        Band b;
        b.line = a.line();
        const QString kind = a.word("la clase de banda").toLower();
        const auto it = bandKinds().find(kind);
        if (it == bandKinds().end())
            fail(a.line(), QStringLiteral("clase de banda desconocida «%1»").arg(kind));
        b.kind = it->second;
        if (b.kind == BandKind::GroupHeader || b.kind == BandKind::GroupFooter)
            b.group = a.word("el nombre del grupo").toStdString();
        const auto height = a.optNumber("height");
        if (!height || *height < 0) fail(a.line(), QStringLiteral("la banda necesita height="));
        b.height = *height;
        b.when = a.optExpr("if");
        b.newPage = a.flag("newpage");
        if (b.kind == BandKind::GroupHeader) b.repeat = a.flag("repeat");
        a.done();
        for (size_t i = at + 1; i < statements.size(); ++i) {
            Args e(statements[i]);
            if (e.keyword() == "end") {
                e.done();
                d_.bands.push_back(std::move(b));
                return i;
            }
            b.elements.push_back(element(e));
        }
        fail(b.line, QStringLiteral("la banda no termina con «end»"));
    }

    void validate() const {
        for (const Band& b : d_.bands)
            if (!b.group.empty() && !groupNamed(b.group))
                fail(b.line, QStringLiteral("el grupo «%1» no está declarado")
                                 .arg(QString::fromStdString(b.group)));
        for (const VariableSpec& v : d_.variables)
            if (v.reset != "report" && v.reset != "page" && !groupNamed(v.reset))
                fail(v.line, QStringLiteral("reset= «%1» no es report, page ni un grupo")
                                 .arg(QString::fromStdString(v.reset)));
    }

    bool groupNamed(const std::string& name) const {
        for (const GroupSpec& g : d_.groups)
            if (QString::fromStdString(g.name).compare(QString::fromStdString(name),
                                                       Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }

    Definition d_;
};

}  // namespace

Definition parseDefinition(const QString& text) {
    return Parser().run(text);
}

}  // namespace vitaplena::report
