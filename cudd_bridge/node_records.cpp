// Accessors of the package's node records: DdNode, its embedded union DdNode_type and the
// children DdChildren. They read and write the records directly, with no package call; given
// a live node's address (its handle with bit 0 cleared) they walk or alter the diagram.
#include "handles.hpp"
#include "package.hpp"
#include "records.hpp"
#include "zarn_internal_cudd_CuddJNI.h"

namespace {

using zarn::cudd::HalfWord;
using zarn::cudd::NodeChildren;
using zarn::cudd::NodeRecord;
using zarn::cudd::NodeType;
using zarn::cudd::null_record;

// Half words cross as their low 16 bits, whatever width the package gives them.
jint get_half(jlong record, HalfWord NodeRecord::*field) noexcept {
  return static_cast<jint>(zarn::from_handle<NodeRecord*>(record)->*field & 0xffffu);
}

void set_half(jlong record, HalfWord NodeRecord::*field, jint value) noexcept {
  if (NodeRecord* r = zarn::from_handle<NodeRecord*>(record)) r->*field = static_cast<HalfWord>(value & 0xffff);
}

}  // namespace

extern "C" {

// DdNode.

JNIEXPORT jlong JNICALL Java_zarn_internal_cudd_CuddJNI_new_1DdNode(JNIEnv*, jclass) {
  return zarn::new_record<NodeRecord>();
}

JNIEXPORT void JNICALL Java_zarn_internal_cudd_CuddJNI_delete_1DdNode(JNIEnv*, jclass, jlong r) {
  zarn::delete_record<NodeRecord>(r);
}

JNIEXPORT void JNICALL Java_zarn_internal_cudd_CuddJNI_set_1DdNode_1index(JNIEnv*, jclass, jlong r, jint index) {
  set_half(r, &NodeRecord::index, index);
}

JNIEXPORT jint JNICALL Java_zarn_internal_cudd_CuddJNI_get_1DdNode_1index(JNIEnv* env, jclass, jlong r) {
  if (null_record(env, r, "get_DdNode_index")) return 0;
  return get_half(r, &NodeRecord::index);
}

JNIEXPORT void JNICALL Java_zarn_internal_cudd_CuddJNI_set_1DdNode_1ref(JNIEnv*, jclass, jlong r, jint ref) {
  set_half(r, &NodeRecord::ref, ref);
}

JNIEXPORT jint JNICALL Java_zarn_internal_cudd_CuddJNI_get_1DdNode_1ref(JNIEnv* env, jclass, jlong r) {
  if (null_record(env, r, "get_DdNode_ref")) return 0;
  return get_half(r, &NodeRecord::ref);
}

JNIEXPORT void JNICALL Java_zarn_internal_cudd_CuddJNI_set_1DdNode_1next(JNIEnv*, jclass, jlong r, jlong next) {
  zarn::set_field(r, &NodeRecord::next, next);
}

JNIEXPORT jlong JNICALL Java_zarn_internal_cudd_CuddJNI_get_1DdNode_1next(JNIEnv* env, jclass, jlong r) {
  if (null_record(env, r, "get_DdNode_next")) return 0;
  return zarn::get_field(r, &NodeRecord::next);
}

JNIEXPORT jlong JNICALL Java_zarn_internal_cudd_CuddJNI_get_1DdNode_1type(JNIEnv* env, jclass, jlong r) {
  if (null_record(env, r, "get_DdNode_type")) return 0;
  return zarn::get_field(r, &NodeRecord::type);
}

// DdNode_type.

JNIEXPORT jlong JNICALL Java_zarn_internal_cudd_CuddJNI_new_1DdNode_1type(JNIEnv*, jclass) {
  return zarn::new_record<NodeType>();
}

JNIEXPORT void JNICALL Java_zarn_internal_cudd_CuddJNI_delete_1DdNode_1type(JNIEnv*, jclass, jlong r) {
  zarn::delete_record<NodeType>(r);
}

JNIEXPORT void JNICALL Java_zarn_internal_cudd_CuddJNI_set_1DdNode_1type_1value(JNIEnv*, jclass, jlong r, jdouble value) {
  zarn::set_field(r, &NodeType::value, value);
}

JNIEXPORT jdouble JNICALL Java_zarn_internal_cudd_CuddJNI_get_1DdNode_1type_1value(JNIEnv* env, jclass, jlong r) {
  if (null_record(env, r, "get_DdNode_type_value")) return 0.0;
  return zarn::get_field(r, &NodeType::value);
}

// The children are read only when there is a record to copy them into.
JNIEXPORT void JNICALL Java_zarn_internal_cudd_CuddJNI_set_1DdNode_1type_1kids(JNIEnv* env, jclass, jlong r, jlong children) {
  if (zarn::from_handle<NodeType*>(r) == nullptr) return;
  if (zarn::from_handle<NodeChildren*>(children) == nullptr) {
    zarn::cudd::raise_null(env, "set_DdNode_type_kids", "null children record");
    return;
  }
  zarn::set_field(r, &NodeType::kids, children);
}

JNIEXPORT jlong JNICALL Java_zarn_internal_cudd_CuddJNI_get_1DdNode_1type_1kids(JNIEnv* env, jclass, jlong r) {
  if (null_record(env, r, "get_DdNode_type_kids")) return 0;
  return zarn::get_field(r, &NodeType::kids);
}

// DdChildren.

JNIEXPORT jlong JNICALL Java_zarn_internal_cudd_CuddJNI_new_1DdChildren(JNIEnv*, jclass) {
  return zarn::new_record<NodeChildren>();
}

JNIEXPORT void JNICALL Java_zarn_internal_cudd_CuddJNI_delete_1DdChildren(JNIEnv*, jclass, jlong r) {
  zarn::delete_record<NodeChildren>(r);
}

JNIEXPORT void JNICALL Java_zarn_internal_cudd_CuddJNI_set_1DdChildren_1T(JNIEnv*, jclass, jlong r, jlong node) {
  zarn::set_field(r, &NodeChildren::T, node);
}

JNIEXPORT jlong JNICALL Java_zarn_internal_cudd_CuddJNI_get_1DdChildren_1T(JNIEnv* env, jclass, jlong r) {
  if (null_record(env, r, "get_DdChildren_T")) return 0;
  return zarn::get_field(r, &NodeChildren::T);
}

JNIEXPORT void JNICALL Java_zarn_internal_cudd_CuddJNI_set_1DdChildren_1E(JNIEnv*, jclass, jlong r, jlong node) {
  zarn::set_field(r, &NodeChildren::E, node);
}

JNIEXPORT jlong JNICALL Java_zarn_internal_cudd_CuddJNI_get_1DdChildren_1E(JNIEnv* env, jclass, jlong r) {
  if (null_record(env, r, "get_DdChildren_E")) return 0;
  return zarn::get_field(r, &NodeChildren::E);
}

}  // extern "C"
