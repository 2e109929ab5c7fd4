// Record accessors: new_X, delete_X, get_X_f and set_X_f over a C record type X.
//   jlong new_X()                 -> zarn::new_record<X>()
//   void  delete_X(jlong r)       -> zarn::delete_record<X>(r)
//   get_X_f(jlong r)              -> zarn::get_field(r, &X::f)
//   set_X_f(jlong r, value)       -> zarn::set_field(r, &X::f, value)
// A field whose type is itself a record is read as the handle of the field inside the record
// (no copy) and written by copying the whole record that the value's handle names.
#pragma once

#include <jni.h>

#include <cstdlib>
#include <type_traits>

#include "convert.hpp"

namespace zarn {

template <class T>
inline constexpr bool is_record_v = std::is_class_v<T> || std::is_union_v<T>;

// One zero-filled record from calloc, or 0 when out of memory.
template <class T>
inline jlong new_record() noexcept {
  return to_handle(static_cast<T*>(std::calloc(1, sizeof(T))));
}

// Frees the record alone; 0 does nothing.
template <class T>
inline void delete_record(jlong record) noexcept {
  std::free(from_handle<T*>(record));
}

// The record handle is not tested.
template <class T, class F>
inline java_t<F> get_field(jlong record, F T::*field) noexcept {
  T* r = from_handle<T*>(record);
  if constexpr (is_record_v<F>)
    return to_handle(&(r->*field));
  else
    return to_java<F>(r->*field);
}

// Does nothing for the record handle 0.
template <class T, class F>
inline void set_field(jlong record, F T::*field, java_t<F> value) noexcept {
  T* r = from_handle<T*>(record);
  if (r == nullptr) return;
  if constexpr (is_record_v<F>)
    r->*field = *from_handle<F*>(value);
  else
    r->*field = from_java<F>(value);
}

// A package constant converted by the type mapping.
template <class T>
inline java_t<T> constant(T value) noexcept {
  return to_java<T>(value);
}

}  // namespace zarn
