// Salted password hashes for the log-in and the user sheet. Passwords only ever pass through
// here on their way to a hash; neither function keeps, logs or returns the clear text.
#pragma once

#include <string>
#include <string_view>

namespace suite {

// A fresh salted hash (yescrypt through libcrypt) of `password`; "" when hashing fails.
std::string hash_password(std::string_view password);

// Whether `password` matches the stored `hash`. An empty or malformed hash matches nothing.
bool password_matches(std::string_view password, std::string_view hash);

}  // namespace suite
