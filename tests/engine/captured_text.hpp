// Text the engine writes on a stream, read back for the tests: what a dump
// wrote on a temporary file, what a print wrote on the manager's output.
#pragma once

#include "cudd.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace tt {

// Everything written on fp so far; fp stays open.
inline std::string readAll(FILE* fp) {
    std::fflush(fp);
    std::rewind(fp);
    std::string text;
    char buf[4096];
    size_t k;
    while ((k = std::fread(buf, 1, sizeof buf, fp)) > 0) text.append(buf, k);
    return text;
}

// What write(fp) writes on a temporary file.
template <class Write>
std::string writtenBy(Write&& write) {
    FILE* fp = std::tmpfile();
    if (!fp) {
        ADD_FAILURE() << "no temporary file";
        return {};
    }
    write(fp);
    std::string text = readAll(fp);
    std::fclose(fp);
    return text;
}

// What print() writes on the manager's output stream.
template <class Print>
std::string printedBy(DdManager* dd, Print&& print) {
    return writtenBy([&](FILE* fp) {
        FILE* saved = Cudd_ReadStdout(dd);
        Cudd_SetStdout(dd, fp);
        print();
        Cudd_SetStdout(dd, saved);
    });
}

}  // namespace tt
