// A target compiles at least one file: the precompiled headers' hosts
// (cmake/precompiled_headers.cmake) compile this one, beside their headers.
