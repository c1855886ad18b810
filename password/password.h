// Password hashes for the log-in: salted yescrypt hashes through libcrypt. A password is
// only ever held in memory; what is stored is the hash, which names its own method and salt.
// Needs nothing of ours, so the log-in uses it without the schema and its demo data.
#pragma once

#include <string>
#include <string_view>

namespace pw {

// A new salted hash of `password` (a fresh random salt each call). Throws when libcrypt fails.
std::string hash_password(std::string_view password);

// Whether `password` matches `hash`. An empty or malformed hash matches nothing.
bool check_password(std::string_view password, std::string_view hash);

// A random password of 16 letters and digits, without look-alikes such as 0/O and 1/l.
std::string generate_password();

}  // namespace pw
