// Runs a piece of a test on a thread of its own with a stack of a given size:
// deep recursions need more stack than a test runner's thread may have,
// especially in sanitized debug builds, and some tests need less.
#pragma once

#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>

namespace tt {

inline void onThread(size_t bytes, const std::function<void()>& fn) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, bytes);
    pthread_t t;
    EXPECT_EQ(pthread_create(
                  &t, &attr,
                  [](void* p) -> void* {
                      (*static_cast<const std::function<void()>*>(p))();
                      return nullptr;
                  },
                  const_cast<std::function<void()>*>(&fn)),
              0);
    pthread_attr_destroy(&attr);
    pthread_join(t, nullptr);
}

}  // namespace tt
