// The fixture of runtime-based tests: a scripted display, an in-memory registry store, no
// command line and a message object reset; at the end every window still open is closed
// (without close queries) and the instance references and globals are forgotten.
#pragma once

#include <gtest/gtest.h>

#include "runtime/class_registry.h"
#include "runtime/registry_store.h"
#include "runtime/testing/scripted_display.h"
#include "runtime/window_manager.h"

namespace rt::testing {

class RuntimeTest : public ::testing::Test {
 protected:
  RuntimeTest();
  ~RuntimeTest() override;
  void TearDown() override;

  // Opens the window class `name` by name and answers it as W while it is open; null when its
  // open event closed it.
  template <typename W>
  static W* open_as(const char* name) {
    rt::Open(name);
    rt::Window* w = rt::classes().global_window(name);
    return rt::IsValid(w) ? dynamic_cast<W*>(w) : nullptr;
  }

  ScriptedDisplay display;
  RegistryStore registry_store;
};

}  // namespace rt::testing
