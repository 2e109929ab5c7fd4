// The package's records bddPair, bddStat, bddGbcStat and bddCacheStat: constructors and
// destructors (which perform the pending error check) and field accessors (which do not, so
// they keep working while a message is pending). Records have the package's own layout.
#include <cstdint>

#include "buddy.hpp"
#include "error_relay.hpp"
#include "guards.hpp"
#include "records.hpp"
#include "zarn_internal_buddy_BuddyJNI.h"

namespace {

template <class T>
jlong construct(JNIEnv* env) noexcept {
  const jlong record = zarn::new_record<T>();
  if (zarn::buddy::pending_error_check(env)) {
    zarn::delete_record<T>(record);  // not handed to the host
    return 0;
  }
  return record;
}

template <class T>
void destroy(JNIEnv* env, jlong record) noexcept {
  zarn::delete_record<T>(record);
  zarn::buddy::pending_error_check(env);
}

// Getters of the null record raise NullPointerException; setters of it do nothing.
template <class T, class F>
zarn::java_t<F> get(JNIEnv* env, jlong record, F T::*field, const char* what) noexcept {
  if (zarn::buddy::refuse_null_handle(env, record, what)) return {};
  return zarn::get_field(record, field);
}

template <class T, class F>
void set(jlong record, F T::*field, zarn::java_t<F> value) noexcept {
  zarn::set_field(record, field, value);
}

// The cache counters cross as 32-bit unsigned values, whatever the width of the package's
// unsigned long: read zero-extended from the low 32 bits, written as the low 32 bits.
jlong get_counter(JNIEnv* env, jlong record, unsigned long bddCacheStat::*field, const char* what) noexcept {
  if (zarn::buddy::refuse_null_handle(env, record, what)) return 0;
  const unsigned long value = zarn::from_handle<bddCacheStat*>(record)->*field;
  return static_cast<jlong>(static_cast<std::uint32_t>(value));
}

void set_counter(jlong record, unsigned long bddCacheStat::*field, jlong value) noexcept {
  bddCacheStat* r = zarn::from_handle<bddCacheStat*>(record);
  if (r == nullptr) return;
  r->*field = static_cast<std::uint32_t>(static_cast<std::uint64_t>(value));
}

}  // namespace

// Record and field names carry no underscore, so the JNI names paste together directly.
#define ZARN_RECORD(R)                                                                         \
  JNIEXPORT jlong JNICALL Java_zarn_internal_buddy_BuddyJNI_new_1##R(JNIEnv* env, jclass) {    \
    return construct<R>(env);                                                                  \
  }                                                                                            \
  JNIEXPORT void JNICALL Java_zarn_internal_buddy_BuddyJNI_delete_1##R(JNIEnv* env, jclass,    \
                                                                       jlong record) {         \
    destroy<R>(env, record);                                                                   \
  }

#define ZARN_FIELD(R, F, GET, SET)                                                             \
  JNIEXPORT zarn::java_t<decltype(R::F)> JNICALL Java_zarn_internal_buddy_BuddyJNI_get_1##R##_1##F( \
      JNIEnv* env, jclass, jlong record) {                                                     \
    return GET(env, record, &R::F, #R);                                                        \
  }                                                                                            \
  JNIEXPORT void JNICALL Java_zarn_internal_buddy_BuddyJNI_set_1##R##_1##F(                    \
      JNIEnv*, jclass, jlong record, zarn::java_t<decltype(R::F)> value) {                     \
    SET(record, &R::F, value);                                                                 \
  }

extern "C" {

ZARN_RECORD(bddPair)
ZARN_FIELD(bddPair, result, get, set)
ZARN_FIELD(bddPair, last, get, set)
ZARN_FIELD(bddPair, id, get, set)
ZARN_FIELD(bddPair, next, get, set)

ZARN_RECORD(bddStat)
ZARN_FIELD(bddStat, produced, get, set)
ZARN_FIELD(bddStat, nodenum, get, set)
ZARN_FIELD(bddStat, maxnodenum, get, set)
ZARN_FIELD(bddStat, freenodes, get, set)
ZARN_FIELD(bddStat, minfreenodes, get, set)
ZARN_FIELD(bddStat, varnum, get, set)
ZARN_FIELD(bddStat, cachesize, get, set)
ZARN_FIELD(bddStat, gbcnum, get, set)

ZARN_RECORD(bddGbcStat)
ZARN_FIELD(bddGbcStat, nodes, get, set)
ZARN_FIELD(bddGbcStat, freenodes, get, set)
ZARN_FIELD(bddGbcStat, time, get, set)
ZARN_FIELD(bddGbcStat, sumtime, get, set)
ZARN_FIELD(bddGbcStat, num, get, set)

ZARN_RECORD(bddCacheStat)
ZARN_FIELD(bddCacheStat, uniqueAccess, get_counter, set_counter)
ZARN_FIELD(bddCacheStat, uniqueChain, get_counter, set_counter)
ZARN_FIELD(bddCacheStat, uniqueHit, get_counter, set_counter)
ZARN_FIELD(bddCacheStat, uniqueMiss, get_counter, set_counter)
ZARN_FIELD(bddCacheStat, opHit, get_counter, set_counter)
ZARN_FIELD(bddCacheStat, opMiss, get_counter, set_counter)
ZARN_FIELD(bddCacheStat, swapCount, get_counter, set_counter)

}  // extern "C"
