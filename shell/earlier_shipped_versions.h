#pragma once

#include <span>
#include <string_view>

namespace vitaplena {

// A file as an earlier build shipped it: its path below the shipped root and
// the SHA-256 of its bytes, in lower-case hexadecimal.
struct ShippedVersion {
    std::string_view path;
    std::string_view sha256;
};

// Every report definition an earlier build shipped that this one ships
// changed. A data folder holding one of them byte for byte holds it as it was
// installed, never edited by the practice.
std::span<const ShippedVersion> earlierShippedVersions();

}  // namespace vitaplena
