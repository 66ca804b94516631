#pragma once

#include <QString>
#include <vector>

namespace xbase {
class Table;
}

// The recommendation catalogue ("Recomienda.Dbf") as the recommendations page
// reads it: the titles it offers and the title of a stored key.
namespace vitaplena {

struct OfferedTitle {
    int CLAVE = 0;
    QString CORTO;  // the short title, without its trailing blanks
};

// The entries a page may choose: key above 0 and a title, in title order (tag
// CORTO), repeated titles each with its own key. The catalogue is left on its
// order CORTO. REQUIRES: catalogue is open on "Recomienda.Dbf".
std::vector<OfferedTitle> recommendationTitles(xbase::Table& catalogue);

// The title of key; empty when the catalogue no longer has it. The catalogue
// is left on its order CORTO.
QString recommendationTitle(xbase::Table& catalogue, int key);

// What a row of the chosen list holds once its editor is accepted.
struct RecommendationChoice {
    int CLAVE = 0;
    QString CORTO;

    bool operator==(const RecommendationChoice&) const = default;
};

// The row an accepted editor gives. chosen is the entry of titles the editor
// stands on (-1 for none); text what it shows; currentKey the key the row held.
// The entry chosen wins when its title is the text; else a text left as the
// row's own title keeps the row's key (titles may repeat); else the first
// entry of that title. An empty text, or one that is no title, gives no
// recommendation: key 0 and an empty title.
RecommendationChoice chooseRecommendation(const std::vector<OfferedTitle>& titles, int chosen,
                                          const QString& text, int currentKey);

}  // namespace vitaplena
