// The passwords of the demo users in the databases that tests make. They live with the tests
// so that no program carries a known password.
#pragma once

#include "schema/schema.h"

namespace test_support {

inline db::schema::DemoPasswords test_passwords() { return {"admin-test-1", "user-test-1"}; }

}  // namespace test_support
