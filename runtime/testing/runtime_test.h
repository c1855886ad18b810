// The fixture of runtime-based tests: a scripted display, an in-memory registry store, no
// command line and a message object reset; at the end every window still open is closed
// (without close queries) and the instance references and globals are forgotten.
#pragma once

#include <gtest/gtest.h>

#include "runtime/registry_store.h"
#include "runtime/testing/scripted_display.h"

namespace rt::testing {

class RuntimeTest : public ::testing::Test {
 protected:
  RuntimeTest();
  ~RuntimeTest() override;
  void TearDown() override;

  ScriptedDisplay display;
  RegistryStore registry_store;
};

}  // namespace rt::testing
