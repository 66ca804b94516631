#pragma once

#include <string>
#include <vector>

#include "xbase/dbf_header.h"

namespace dbfutil {

// "NUMERO,N,6,0;FECHA,D,8,0" to field specs; throws std::invalid_argument.
std::vector<xbase::FieldSpec> parseFieldList(const std::string& text);

struct TagRequest {
    std::string name;
    std::string keyExpr;
    bool descending = false;
};

// "NAME=key text", with a leading "-" for a descending tag ("-PRINCIPAL=...").
TagRequest parseTagRequest(const std::string& text);

}  // namespace dbfutil
