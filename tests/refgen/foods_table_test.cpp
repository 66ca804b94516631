#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "built_tables.h"
#include "field_text.h"
#include "food_groups.h"
#include "name_checks.h"
#include "name_shortening.h"
#include "tests/support/case_names.h"
#include "tsv.h"

namespace refgen {
namespace {

const ShippedTable& foods() {
    return tableNamed(builtTables(), "VpIngreds.Dbf");
}

std::size_t foodByRef(const std::string& ndb) {
    for (std::size_t r = 0; r < foods().rows.size(); ++r) {
        if (value(foods(), r, "REF") == "NDB " + ndb) return r;
    }
    ADD_FAILURE() << "no food " << ndb;
    return 0;
}

struct Spot {
    const char* ndb;
    const char* energy;
    const char* protein;
    const char* group;
};

class FoodSpots : public testing::TestWithParam<Spot> {};

TEST_P(FoodSpots, EnergyProteinAndGroupAreThoseOfTheUsdaFigures) {
    const auto r = foodByRef(GetParam().ndb);
    EXPECT_EQ(value(foods(), r, "E_KCAL100G"), GetParam().energy);
    EXPECT_EQ(value(foods(), r, "PROTEINA_G"), GetParam().protein);
    EXPECT_EQ(value(foods(), r, "EQUIV"), GetParam().group);
}

INSTANTIATE_TEST_SUITE_P(Usda, FoodSpots,
                         testing::Values(Spot{"01077", "61", "3.2", "Leche"},         // whole milk
                                         Spot{"09040", "89", "1.1", "Frutas"},        // banana
                                         Spot{"20044", "365", "7.1", "Cereal"},       // white rice
                                         Spot{"16015", "132", "8.9", "Leguminosas"},  // black beans
                                         Spot{"01123", "143", "12.6", "Carne"}),
                         [](const auto& p) {
                             return vitaplena::testing::caseName(std::string("NDB ") + p.param.ndb);
                         });  // egg

TEST(Foods, EveryFoodHasAGroupAUnitWithAWeightAndAnEdibleFraction) {
    std::set<std::string> groups;
    for (const FoodGroup& g : foodGroups())
        groups.insert(g.name);
    std::set<int> keys;
    for (std::size_t r = 0; r < foods().rows.size(); ++r) {
        EXPECT_TRUE(groups.count(value(foods(), r, "EQUIV"))) << r;
        EXPECT_FALSE(value(foods(), r, "U_INDIV").empty()) << r;
        EXPECT_GT(std::stod(value(foods(), r, "PU_INDIV")), 0.0) << r;
        const double edible = std::stod(value(foods(), r, "POR_COMES"));
        EXPECT_GT(edible, 0.0) << r;
        EXPECT_LE(edible, 1.0) << r;
        EXPECT_FALSE(value(foods(), r, "ALIMENTO").empty()) << r;
        const int key = std::stoi(value(foods(), r, "CLAVE"));
        EXPECT_LT(key, 20000);
        EXPECT_TRUE(keys.insert(key).second) << "key " << key << " repeated";
    }
}

// The words of a name as written: letters (any byte of a UTF-8 letter) and the characters of
// inWord, so that with "'-" "T-bone" stays one word and without it "non-soya" gives two.
std::vector<std::string> wordsOf(const std::string& name, const std::string& inWord) {
    std::vector<std::string> result(1);
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalpha(u) || u >= 0x80 || inWord.find(c) != std::string::npos) {
            result.back() += c;
        } else if (!result.back().empty()) {
            result.emplace_back();
        }
    }
    if (result.back().empty()) result.pop_back();
    return result;
}

// A word in capitals ("KRAFT", "PIZZA HUT") is a brand's.
bool isCapitals(const std::string& word) {
    return word.size() >= 2 && word != "USDA" && std::none_of(word.begin(), word.end(), [](char w) {
               return std::islower(static_cast<unsigned char>(w));
           });
}

// A USDA name with a word in capitals names a brand's product.
bool namesABrand(const std::string& english) {
    std::string word;
    for (const char c : english + " ") {
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '\'' || c == '&') {
            word += c;
            continue;
        }
        if (isCapitals(word)) return true;
        word.clear();
    }
    return false;
}

TEST(Foods, NoGenericFoodNameKeepsACommonEnglishWord) {
    // Every food that is no brand's product, the bulk of the table; brands keep their names.
    static const std::set<std::string> english = {
        "raw",       "cooked",      "with",    "without",  "fat",     "lean",     "boiled",
        "fried",     "canned",      "frozen",  "fresh",    "dried",   "roasted",  "baked",
        "broiled",   "braised",     "stewed",  "grilled",  "smoked",  "chopped",  "sliced",
        "ground",    "whole",       "skin",    "meat",     "only",    "and",      "or",
        "sweetened", "unsweetened", "salt",    "salted",   "drained", "prepared", "juice",
        "sauce",     "milk",        "sugar",   "water",    "light",   "dark",     "white",
        "red",       "green",       "yellow",  "black",    "low",     "reduced",  "free",
        "plain",     "separable",   "trimmed", "boneless", "bone",    "beef",     "pork",
        "chicken",   "cheese",      "cream",   "butter",   "oil",     "flour",    "rice",
        "bread",     "beans",       "egg",     "eggs",     "soup",    "heated",   "unheated",
        "instant",   "dry",         "powder",  "mix",      "style",   "type",     "flavor",
        "flavored",  "added",       "from",    "for",      "-fry",    "kids'",    "prior",
        "january",   "december",    "zwieback"};
    std::size_t generic = 0;
    for (std::size_t r = 0; r < foods().rows.size(); ++r) {
        if (namesABrand(value(foods(), r, "INGLES"))) continue;
        ++generic;
        for (const std::string& word : wordsOf(value(foods(), r, "ALIMENTO"), "'-"))
            EXPECT_FALSE(english.count(lower(word))) << value(foods(), r, "ALIMENTO");
    }
    EXPECT_GT(generic, 6000u);
}

// English words a review of every name found left by the glossary, and the source's
// misspellings; a brand's words in capitals do not count, and none of these words is one a
// product's own name uses ("Cap'n Crunch", "Big Mac") but for the dish «a la king», which
// Spanish names so.
TEST(Foods, NoFoodNameKeepsAnEnglishWordTheReviewFound) {
    static const std::set<std::string> leftovers = {
        "non",          "soy",        "soilds",        "draiend",      "per",
        "approx",       "semi",       "top",           "paste",        "tomatoseed",
        "teaseed",      "sheanut",    "antifoaming",   "cheesefurter", "loaved",
        "unflavored",   "pilinuts",   "brazilnuts",    "hickorynuts",  "decorticated",
        "yellowfin",    "hydrolyzed", "soyburgers",    "unfortified",  "orgnaic",
        "crispbread",   "unsugared",  "flatbread",     "debranned",    "unpopped",
        "ascidians",    "tunicate",   "cloudberries",  "lingenberry",  "brined",
        "sourdock",     "laborador",  "salmonberries", "oheloberries", "grenadine",
        "antioxidants", "bowhead",    "scoter",        "devilfish",    "gumboots",
        "chiton",       "phyllo",     "farina",        "pate",         "pekin",
        "morel",        "fava",       "citrate",       "groat",        "hi",
        "mammy",        "blackfish",  "king",          "corndog",      "pina",
        "anejo",        "maiz",       "bunuelos",      "pinon",        "salvadorena",
        "kneel"};
    for (std::size_t r = 0; r < foods().rows.size(); ++r) {
        std::string name = value(foods(), r, "ALIMENTO");
        if (const auto dish = name.find("a la king"); dish != std::string::npos)
            name.erase(dish, 9);
        for (const std::string& word : wordsOf(name, "")) {
            if (isCapitals(word)) continue;
            EXPECT_FALSE(leftovers.count(lower(word))) << name;
        }
    }
}

// A brand's own "&"; any other is the English "and" left in a name.
bool keepsAnEnglishAmpersand(std::string name) {
    static const std::vector<std::string> brands = {"M&M", "MOONS & STARS", "SWEET&SALTY"};
    for (const std::string& brand : brands) {
        for (auto at = name.find(brand); at != std::string::npos; at = name.find(brand))
            name.erase(at, brand.size());
    }
    return name.find('&') != std::string::npos;
}

bool closesEveryParenthesis(const std::string& name) {
    int depth = 0;
    for (const char c : name) {
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (depth < 0) return false;
    }
    return depth == 0;
}

TEST(Foods, NoFoodNameKeepsAnEnglishAmpersandOrAnOpenParenthesis) {
    for (std::size_t r = 0; r < foods().rows.size(); ++r) {
        const std::string& name = value(foods(), r, "ALIMENTO");
        EXPECT_FALSE(keepsAnEnglishAmpersand(name)) << name;
        EXPECT_TRUE(closesEveryParenthesis(name)) << name;
    }
}

TEST(Foods, NoTwoFoodsShareANameWhateverItsCaseAndAccents) {
    std::map<std::string, std::string> byName;
    for (std::size_t r = 0; r < foods().rows.size(); ++r) {
        const std::string& name = value(foods(), r, "ALIMENTO");
        const auto [it, added] = byName.emplace(folded(name), value(foods(), r, "REF"));
        EXPECT_TRUE(added) << name << ": " << it->second << " and " << value(foods(), r, "REF");
    }
}

// The USDA names of the extract by key, whole (the table keeps them shortened to 80).
const std::map<std::string, std::string>& usdaNames() {
    static const std::map<std::string, std::string> names = [] {
        const Tsv extract(VITAPLENA_REFDATA "/foods/sr24_foods.tsv");
        std::map<std::string, std::string> result;
        for (std::size_t r = 0; r < extract.size(); ++r)
            result["NDB " + extract.text(r, "ndb")] = extract.text(r, "name");
        return result;
    }();
    return names;
}

std::vector<std::string> lowerParts(const std::string& english) {
    std::vector<std::string> parts;
    std::string part;
    for (const char c : english + ",") {
        if (c != ',' && c != ';') {
            part += c;
            continue;
        }
        const auto first = part.find_first_not_of(' ');
        if (first != std::string::npos)
            parts.push_back(lower(part.substr(first, part.find_last_not_of(' ') - first + 1)));
        part.clear();
    }
    return parts;
}

bool saysAny(const std::string& name, const std::vector<std::string>& words) {
    const std::string text = folded(name);
    return std::any_of(words.begin(), words.end(),
                       [&](const std::string& w) { return text.find(w) != std::string::npos; });
}

// The Spanish words that say a state a USDA part gives on its own ("raw", "cooked, boiled",
// "dry mix", "prepared with water"); empty when the part gives none.
std::vector<std::string> stateWords(const std::string& part) {
    static const std::set<std::string> cooking = {
        "boiled",     "roasted",     "braised",   "broiled",   "grilled", "fried",
        "pan-fried",  "baked",       "stewed",    "simmered",  "steamed", "microwaved",
        "deep-fried", "pan-broiled", "pan-broil", "stir-fried"};
    if (part == "raw") return {"crud"};
    if (part.rfind("cooked", 0) == 0 || cooking.count(part))
        return {"coc",     "asad",  "hervid",   "frit",        "horne",  "estof",
                "guisad",  "parr",  "gratin",   "fuego lento", "vapor",  "microondas",
                "plancha", "salte", "escalfad", "dorad",       "rostiz", "tostad"};
    if (part == "dry" || part == "dry mix" || part == "powder" || part == "dehydrated" ||
        part.rfind("dehydrated (", 0) == 0)
        return {"sec", "polvo", "deshid", "mezcla"};
    if (part.rfind("prepared with", 0) == 0) return {"prep"};
    return {};
}

TEST(Foods, EveryNameSaysTheStateItsUsdaNameGives) {
    std::size_t stated = 0;
    for (std::size_t r = 0; r < foods().rows.size(); ++r) {
        const std::string& name = value(foods(), r, "ALIMENTO");
        const std::string& english = usdaNames().at(value(foods(), r, "REF"));
        for (const std::string& part : lowerParts(english)) {
            const std::vector<std::string> words = stateWords(part);
            if (words.empty()) continue;
            ++stated;
            EXPECT_TRUE(saysAny(name, words)) << name << " (" << english << ")";
        }
    }
    EXPECT_GT(stated, 3000u);
}

// Words that join a word to another and cannot end a name or a part of it; case counts, as
// "marca A" and "vitamina A, C y E" end in letters.
bool needsAnother(const std::string& word) {
    static const std::set<std::string> joining = {"de",   "del", "con", "sin", "y",  "o",  "en",
                                                  "para", "a",   "al",  "por", "c/", "s/", "p/",
                                                  "la",   "el",  "los", "las", "e",  "u",  "que"};
    return joining.count(word) != 0;
}

std::string lastWord(const std::string& text) {
    std::string word;
    std::string last;
    for (const char c : text + " ") {
        if (c == ' ' || c == ',' || c == '(' || c == ')') {
            if (!word.empty()) last = word;
            word.clear();
        } else {
            word += c;
        }
    }
    return last;
}

TEST(Foods, NoNameOrPartOfOneEndsInAWordThatNeedsAnother) {
    for (std::size_t r = 0; r < foods().rows.size(); ++r) {
        const std::string& name = value(foods(), r, "ALIMENTO");
        EXPECT_FALSE(needsAnother(lastWord(name))) << name;
        std::size_t start = 0;
        for (std::size_t comma = name.find(", "); start != std::string::npos;
             comma = name.find(", ", start)) {
            const std::string part =
                name.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            const std::string last = lastWord(part);
            EXPECT_TRUE(last != "sin" && last != "con" && !part.ends_with("a base de")) << name;
            start = comma == std::string::npos ? comma : comma + 2;
        }
    }
}

struct Names {
    const char* ndb;
    const char* spanish;
};

class FoodNames : public testing::TestWithParam<Names> {};

TEST_P(FoodNames, TranslateEveryWordOutsideTheBrand) {
    EXPECT_EQ(value(foods(), foodByRef(GetParam().ndb), "ALIMENTO"), GetParam().spanish);
}

INSTANTIATE_TEST_SUITE_P(
    Usda, FoodNames,
    testing::Values(
        Names{"18450", "Tortilla, lista para hornear o freír, harina, sin calcio añadido"},
        Names{"36005", "APPLEBEE'S, pollo deditos, del menú infantil"},
        Names{"21419", "KENTUCKY FRIED CHICKEN, bisquet, analizado antes de enero de 2007"},
        Names{"21414", "POPEYES, capeado papas fritas, analizado antes de diciembre de 2006"},
        Names{"03217", "Pan tostado para bebé"},
        // The source's misspelt "drained soilds", and "non-soy".
        Names{"16335", "Frijol rojo, semilla madura, enlatado, sólidos escurridos"},
        Names{"43543", "Leche, imitación, sin soya"},
        // A USDA name all in capitals that names no brand.
        Names{"43584", "Hojuelas de amaranto"},
        // The English "&" and word order read in Spanish; adjectives agree with their noun.
        Names{"06190", "Sopa de frijol y jamón, enl., reduc. en sodio, prep. c/agua o p/servir"},
        Names{"08531", "Cereal listo para comer, SPECIAL K, fruta y yogur"},
        Names{"36017", "Restaurante, estilo familiar, macarrones con queso, del menú infantil"},
        Names{"36000", "APPLEBEE'S, bistec de aguayón de la casa, 9 oz"},
        Names{"09431", "Producto USDA, fruta mixta, enl., almíbar ligero, escurrida"},
        // What the food is leads a brand's sauce: the sauce, then its brand and flavour.
        Names{"06224", "Salsa para pasta PREGO, champiñón fresco, lista p/servir"},
        Names{"06222", "Salsa para pasta PREGO, cebolla en cubitos y ajo, lista p/servir"},
        // A share free of fat reads as a label says it.
        Names{"06209", "Campbell, crema de brócoli, 98% libre de grasa, condensada"},
        Names{"19874", "Postre congelado, paleta SLIM-A-BEAR de chocolate, 98% libre de grasa"},
        Names{"06470", "Campbell, sopa CAMPBELL'S baja en sodio, caldo de pollo"},
        Names{"11911", "Elote, blanco, congelado, desgranado, hervido, escurrido, s/sal"},
        // A maker's name gives way to its product at 70 characters.
        Names{"19307", "Dulce, dulce tamaño bocado de marca POP'ABLES MILKY WAY"},
        // Shortened to 70 characters without cutting a parenthesis.
        Names{"04606", "Grasa de cocción de carne (manteca de cerdo, sebo de res o de carnero)"},
        // The cut stays: lip-on is no cut, a roast is no cooking; an Australian
        // shank half keeps its origin, the half naming the piece.
        Names{"23100", "Res, rib eye, s/hueso, c/tapa, magra, grasa 3 mm, t/grados, a la parr."},
        Names{"17294", "Cordero, australiano, mitad de chambarete, m. y g., grasa 3 mm, crudo"},
        // The Australian sirloin chops and centre slice keep their origin too.
        Names{"17303", "Cordero, australiano, chuletas aguayón, m. y g., grasa 3 mm, gratinado"},
        Names{"17307", "Cordero, australiano, rebanada central, m. y g., grasa 3 mm, gratinado"},
        Names{"23604", "Res, pierna, pulpa negra, asado, magra, grasa 3 mm, t/grados, cocida"},
        Names{"05172", "Pavo, todas las clases, menudencias, coc. a fuego lento, algo de grasa"},
        // What is left out or added stays.
        Names{"22947", "SUPPER BAKES MEAL KITS, pollo al limón c/arroz de hierbas (s/el pollo)"},
        Names{"03961", "Fórmula infantil, GOOD START SUPREME, c/hierro, DHA y ARA, conc. prep."},
        // Grilled and broiled read apart; a family follows its common food's name.
        Names{"23523", "Res, espald., aguja superior, m. y g., grasa 0 mm, choice, gratinada"},
        Names{"23042", "Res, aguja superior, bistec, m. y g., grasa 0 mm, choice, a la parr."},
        Names{"10860", "Tocino, horneado"},
        // The trim reads as fat; all grades give way before a cut, the origin last of all.
        Names{"13391", "Res, costilla, extremo pequeño, m. y g., grasa 0 mm, gratinada"},
        Names{"17290", "Cordero, australiano, pierna entera, m. y g., grasa 3 mm, crudo"},
        // One cut reads one way in all its rows: «mitad X» where one of them must.
        Names{"17015", "Cordero, pierna, mitad chambarete, m. y g., grasa 6 mm, choice, crudo"},
        Names{"17018", "Cordero, pierna, mitad chambarete, magra, grasa 6 mm, choice, asado"},
        // Soups named in Spanish order.
        Names{"27013", "Campbell, sopa de pollo y cebada con champiñón, condensada"},
        Names{"27022", "Campbell, CAMPBELL'S SOUP AT HAND, pollo c/tallarín, 25% menos sodio"},
        // What tells a food from its neighbour stays: salt, an additive left out, the
        // cookie's chips, the flavour.
        Names{"11091", "Brócoli cocido, sin sal"},
        Names{"18408", "Bagel, natural, sin enriquecer, sin propionato de calcio"},
        Names{"18422", "Galleta, c/chispas de chocolate, prep. comercialmente, s/enriquecer"},
        Names{"12200", "Nuez, formulada, a base de trigo, sabores salvo macadamia, sin sal"},
        // A former group begins with one first part.
        Names{"06394", "Sopa CAMPBELL'S CHUNKY, crema de pollo y champiñón"},
        Names{"01174", "Leche semidescremada, 2% de grasa, sin vits. A y D añadidas"},
        Names{"19331", "Pudín, limón amarillo, mezcla en polvo, inst., prep. c/leche entera"},
        Names{"05012", "Carne de pollo sin piel, frita"},
        // One cut or brand line reads one way: a form of the table, a dropped «de» and a
        // «cocido» beside how it was cooked are its rows' all or none.
        Names{"23101", "Res, rib eye, c/hueso, c/tapa, magra, grasa 3 mm, choice, asada"},
        Names{"23275", "Res, asado chico de rib eye, s/hueso, magra, grasa 0 mm, asada"},
        Names{"23272", "Res, filete rib eye, s/hueso, magra, grasa 0 mm, t/grados, a la parr."},
        Names{"13952", "Res, rib eye, extremo pequeño, m. y g., grasa 0 mm, gratinada"},
        Names{"03808", "Fórmula infantil, ENFAMIL, LIPIL, c/hierro, en polvo, c/ARA y DHA"},
        Names{"10053", "Cerdo, lomo, aguayón (chuletas), con hueso, m. y g., estofado"}),
    [](const auto& p) { return vitaplena::testing::caseName(std::string("NDB ") + p.param.ndb); });

TEST(Foods, EveryMeatKeepsItsCutAndEveryFamilyReadsAsOne) {
    std::map<std::string, std::set<std::string>> familyNames;
    for (const auto& [ref, english] : usdaNames())
        familyNames[familyOf(english)].insert(english);
    std::vector<FinishedName> finished;
    std::size_t families = 0;
    for (std::size_t r = 0; r < foods().rows.size(); ++r) {
        const std::string& english = usdaNames().at(value(foods(), r, "REF"));
        const bool inFamily = familyNames[familyOf(english)].size() > 1;
        families += inFamily;
        finished.push_back({value(foods(), r, "REF").substr(4), english,
                            value(foods(), r, "ALIMENTO"), inFamily ? familyOf(english) : ""});
    }
    for (const std::string& fault : nameFaults(finished))
        ADD_FAILURE() << fault;
    EXPECT_GT(families, 1400u);
}

// The keys the program shows follow the USDA keys: amaranth flakes is 7884.
TEST(Foods, AmaranthFlakesAreNamedInSpanishUnderTheirKey) {
    const std::size_t r = foodByRef("43584");
    EXPECT_EQ(value(foods(), r, "CLAVE"), "7884");
    EXPECT_EQ(value(foods(), r, "ALIMENTO"), "Hojuelas de amaranto");
}

struct Measure {
    const char* ndb;
    const char* unit;
    const char* amount;
    const char* edibleGrams;
    const char* unitWeight;  // one unit as purchased
};

class FoodMeasures : public testing::TestWithParam<Measure> {};

TEST_P(FoodMeasures, CountTheFoodAsAPracticeInMexicoDoes) {
    const auto r = foodByRef(GetParam().ndb);
    EXPECT_EQ(value(foods(), r, "U_INDIV"), GetParam().unit);
    EXPECT_EQ(value(foods(), r, "CANTIDAD"), GetParam().amount);
    EXPECT_EQ(value(foods(), r, "P_NETO_G"), GetParam().edibleGrams);
    EXPECT_EQ(value(foods(), r, "PU_INDIV"), GetParam().unitWeight);
}

INSTANTIATE_TEST_SUITE_P(
    Usda, FoodMeasures,
    testing::Values(Measure{"18363", "pieza", "1.0", "24.0", "24.00"},     // corn tortilla
                    Measure{"18075", "rebanada", "1.0", "28.0", "28.00"},  // sliced brown bread
                    Measure{"01123", "pieza", "1.0", "50.0", "56.82"},     // egg, with its shell
                    Measure{"01077", "taza", "1.0", "244.0", "244.00"},    // whole milk
                    Measure{"03801", "onza", "1.0", "31.4", "31.40"},      // formula, fluid ounce
                    // Only a weight of 85 g as eaten, so 95.5 g as purchased with its bone.
                    Measure{"13937", "g", "95.5", "85.0", "1.00"}),
    [](const auto& p) { return vitaplena::testing::caseName(std::string("NDB ") + p.param.ndb); });

TEST(Foods, FewFoodsAreLeftInOunces) {
    std::size_t ounces = 0;
    for (std::size_t r = 0; r < foods().rows.size(); ++r)
        ounces += value(foods(), r, "U_INDIV") == "onza";
    EXPECT_LT(ounces, 300u);
}

struct Composition {
    const char* ndb;
    const char* edible;
    const char* energy;
    const char* calcium;
    const char* iron;
    const char* retinol;
    const char* vitaminC;
};

class FoodComposition : public testing::TestWithParam<Composition> {};

// The figures these foods had when each carried its first household measure.
TEST_P(FoodComposition, DoesNotDependOnTheMeasure) {
    const auto r = foodByRef(GetParam().ndb);
    EXPECT_EQ(value(foods(), r, "POR_COMES"), GetParam().edible);
    EXPECT_EQ(value(foods(), r, "E_KCAL100G"), GetParam().energy);
    EXPECT_EQ(value(foods(), r, "CA_MG"), GetParam().calcium);
    EXPECT_EQ(value(foods(), r, "HIERRO"), GetParam().iron);
    EXPECT_EQ(value(foods(), r, "VA_RETIN"), GetParam().retinol);
    EXPECT_EQ(value(foods(), r, "VC_MG"), GetParam().vitaminC);
}

INSTANTIATE_TEST_SUITE_P(
    Usda, FoodComposition,
    testing::Values(Composition{"18363", "1.00", "218", "81", "1.23", "0", "0.0"},
                    Composition{"18075", "1.00", "247", "107", "2.43", "0", "0.0"},
                    Composition{"01123", "0.88", "143", "56", "1.75", "160", "0.0"},
                    Composition{"09040", "0.64", "89", "5", "0.26", "3", "8.7"},
                    Composition{"13937", "0.89", "171", "7", "3.20", "0", "0.0"},
                    Composition{"11090", "0.61", "34", "47", "0.73", "31", "89.2"}),
    [](const auto& p) { return vitaplena::testing::caseName(std::string("NDB ") + p.param.ndb); });

TEST(Foods, EquivalentsAreTheKeyNutrientOverTheGramsOfOneEquivalent) {
    const auto r = foodByRef("09040");  // banana: 22.84 g carbohydrate, 15 g per fruit equivalent
    EXPECT_EQ(value(foods(), r, "CANT_1EQ"), "15");
    EXPECT_EQ(value(foods(), r, "ELEMENTO"), "19");
    EXPECT_EQ(value(foods(), r, "EFRUTAS"), "1.52");
    EXPECT_EQ(value(foods(), r, "NUMEQ_100G"), "1.52");
    EXPECT_EQ(value(foods(), r, "ECEREAL"), "0.00");
}

TEST(Foods, CompositionDecidesTheGroupOfMixedFoods) {
    EXPECT_EQ(groupByComposition({5, 0.3, 0, 1, 0, 0}), "Libre");
    EXPECT_EQ(groupByComposition({300, 2, 30, 5, 1, 0}), "Grasas");
    EXPECT_EQ(groupByComposition({150, 20, 7, 1, 0, 0}), "Carne");
    EXPECT_EQ(groupByComposition({380, 0, 0, 98, 95, 0}), "Azúcares");
    EXPECT_EQ(groupByComposition({250, 8, 3, 48, 4, 0}), "Cereal");
    EXPECT_EQ(groupByComposition({70, 0.5, 0, 3, 1, 9}), "Etanol");
}

TEST(Foods, DrinksCountTheirMoistureAsLiquid) {
    EXPECT_EQ(value(foods(), foodByRef("01077"), "AGUA"), "T");  // milk
    EXPECT_EQ(value(foods(), foodByRef("20044"), "AGUA"), "F");  // rice
}

}  // namespace
}  // namespace refgen
