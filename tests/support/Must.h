#pragma once
// What a check stands on; a test that lost it stops there, with a failure that says so.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Object.h"

namespace game::testing {

template <typename T> T& Must(T* object) {
  if (!object) {
    ADD_FAILURE() << "a part the test built is gone";
    std::abort();
  }
  return *object;
}
template <typename T> T& Must(const engine::Handle<T>& handle) { return Must(handle.Get()); }

}  // namespace game::testing
