// The type mapping between package types and JNI types.
//
// Every package-side parameter or result crosses as exactly one JNI type:
//   int                 <-> jint     unchanged
//   long                <-> jint     sign-extended in, low 32 bits out
//   unsigned int        <-> jlong    low 32 bits in, zero-extended out
//   unsigned long       <-> jlong    low bits in, zero-extended out
//   unsigned short      <-> jint     low 16 bits in, zero-extended out
//   double              <-> jdouble  unchanged
//   enumerations        <-> jint     numeric value
//   char*, const char*  <-> jstring  (see text.hpp)
//   any other pointer   <-> jlong    handle: address zero-extended out, only its own low bits in
// A package type with no row here does not compile: natives must convert it explicitly.
#pragma once

#include <jni.h>

#include <cstdint>
#include <type_traits>

namespace zarn {

template <class T>
inline constexpr bool is_text_v =
    std::is_same_v<std::remove_cv_t<T>, char*> || std::is_same_v<std::remove_cv_t<T>, const char*>;

template <class T, class = void>
struct java_type;  // unmapped types have no definition

template <> struct java_type<int> { using type = jint; };
template <> struct java_type<long> { using type = jint; };
template <> struct java_type<unsigned int> { using type = jlong; };
template <> struct java_type<unsigned long> { using type = jlong; };
template <> struct java_type<unsigned short> { using type = jint; };
template <> struct java_type<double> { using type = jdouble; };
template <> struct java_type<void> { using type = void; };
template <class T>
struct java_type<T, std::enable_if_t<std::is_enum_v<T>>> { using type = jint; };
template <class T>
struct java_type<T, std::enable_if_t<std::is_pointer_v<T> && is_text_v<T>>> { using type = jstring; };
template <class T>
struct java_type<T, std::enable_if_t<std::is_pointer_v<T> && !is_text_v<T>>> { using type = jlong; };
// Records returned by value cross as the handle of a heap copy (forward.hpp).
template <class T>
struct java_type<T, std::enable_if_t<std::is_class_v<T> || std::is_union_v<T>>> { using type = jlong; };

template <class T>
using java_t = typename java_type<std::remove_cv_t<T>>::type;

// A handle names the address held in its low bits.
template <class P>
inline P from_handle(jlong h) noexcept {
  static_assert(std::is_pointer_v<P>);
  return reinterpret_cast<P>(static_cast<std::uintptr_t>(static_cast<std::uint64_t>(h)));
}

template <class P>
inline jlong to_handle(P p) noexcept {
  static_assert(std::is_pointer_v<P>);
  return static_cast<jlong>(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)));
}

// Java value -> package value (text is converted by holders, not here).
template <class T>
inline T from_java(java_t<T> v) noexcept {
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_pointer_v<U>)
    return from_handle<U>(v);
  else if constexpr (std::is_same_v<U, unsigned int>)
    return static_cast<unsigned int>(static_cast<std::uint64_t>(v) & 0xffffffffu);
  else if constexpr (std::is_same_v<U, unsigned short>)
    return static_cast<unsigned short>(static_cast<std::uint32_t>(v) & 0xffffu);
  else
    return static_cast<U>(v);  // int, long (sign-extends), unsigned long (low bits), double, enums
}

// Package value -> Java value.
template <class T>
inline java_t<T> to_java(T v) noexcept {
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_pointer_v<U>)
    return to_handle(v);
  else if constexpr (std::is_same_v<U, long>)
    return static_cast<jint>(static_cast<std::uint32_t>(static_cast<unsigned long>(v)));
  else if constexpr (std::is_enum_v<U>)
    return static_cast<jint>(v);
  else
    return static_cast<java_t<T>>(v);  // int, double, and unsigned types zero-extended
}

// The value a native returns once an exception is pending.
template <class J>
inline J zero_result() noexcept {
  if constexpr (!std::is_void_v<J>) return J{};
}

}  // namespace zarn
