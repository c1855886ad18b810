// A file read in as stored content (a program's blank template, a template file): opened in
// stream mode with the read lock, up to 251 attempts one right after the other, then read in
// pieces of 32,765 bytes, as many as its length asks and at least one.
#pragma once

#include <string>

#include "base/value.h"

namespace codetables {

// The bytes read; empty when every open failed or the file yields nothing.
base::Blob read_stored_file(const std::string& path);

}  // namespace codetables
