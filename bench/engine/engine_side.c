/* Workloads on zarn's engine, through the CUDD interface. */
#include "cudd.h"
#include "workloads.h"

#include <stdio.h>
#include <stdlib.h>

static DdNode *and_into(DdManager *dd, DdNode *acc, DdNode *g) {
    DdNode *r = Cudd_bddAnd(dd, acc, g);
    Cudd_Ref(r);
    Cudd_RecursiveDeref(dd, acc);
    return r;
}

double engine_queens(int n) {
    DdManager *dd = Cudd_Init((unsigned)(n * n), 0, CUDD_UNIQUE_SLOTS, BENCH_CACHE_SLOTS, 0);
    DdNode **x = malloc(sizeof(DdNode *) * (size_t)(n * n));
    for (int i = 0; i < n * n; i++) x[i] = Cudd_bddIthVar(dd, i);
    DdNode *queen = Cudd_ReadOne(dd);
    Cudd_Ref(queen);
    /* One queen per row. */
    for (int i = 0; i < n; i++) {
        DdNode *row = Cudd_ReadLogicZero(dd);
        Cudd_Ref(row);
        for (int j = 0; j < n; j++) {
            DdNode *r = Cudd_bddOr(dd, row, x[i * n + j]);
            Cudd_Ref(r);
            Cudd_RecursiveDeref(dd, row);
            row = r;
        }
        queen = and_into(dd, queen, row);
        Cudd_RecursiveDeref(dd, row);
    }
    /* For every cell, no other queen on a cell it attacks. */
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++) {
            DdNode *cell = Cudd_ReadOne(dd);
            Cudd_Ref(cell);
            for (int k = 0; k < n; k++)
                for (int l = 0; l < n; l++) {
                    if (k == i && l == j) continue;
                    int attacks = k == i || l == j || k - l == i - j || k + l == i + j;
                    if (!attacks) continue;
                    DdNode *excl = Cudd_bddNand(dd, x[i * n + j], x[k * n + l]);
                    Cudd_Ref(excl);
                    cell = and_into(dd, cell, excl);
                    Cudd_RecursiveDeref(dd, excl);
                }
            queen = and_into(dd, queen, cell);
            Cudd_RecursiveDeref(dd, cell);
        }
    double count = Cudd_CountMinterm(dd, queen, n * n);
    Cudd_RecursiveDeref(dd, queen);
    free(x);
    Cudd_Quit(dd);
    return count;
}

/* Vertex v of the encoding set s (0: x, 1: y, 2: z); variables interleave. */
static DdNode *vertex(DdManager *dd, int bits, int s, unsigned v) {
    DdNode *c = Cudd_ReadOne(dd);
    Cudd_Ref(c);
    for (int b = bits - 1; b >= 0; b--) {
        DdNode *var = Cudd_bddIthVar(dd, 3 * b + s);
        DdNode *lit = ((v >> b) & 1u) ? var : Cudd_Not(var);
        DdNode *r = Cudd_bddAnd(dd, c, lit);
        Cudd_Ref(r);
        Cudd_RecursiveDeref(dd, c);
        c = r;
    }
    return c;
}

double engine_closure(int bits, int edgesPerVertex) {
    DdManager *dd = Cudd_Init((unsigned)(3 * bits), 0, CUDD_UNIQUE_SLOTS, BENCH_CACHE_SLOTS, 0);
    DdNode **xs = malloc(sizeof(DdNode *) * (size_t)bits);
    DdNode **ys = malloc(sizeof(DdNode *) * (size_t)bits);
    DdNode **zs = malloc(sizeof(DdNode *) * (size_t)bits);
    for (int b = 0; b < bits; b++) {
        xs[b] = Cudd_bddIthVar(dd, 3 * b);
        ys[b] = Cudd_bddIthVar(dd, 3 * b + 1);
        zs[b] = Cudd_bddIthVar(dd, 3 * b + 2);
    }
    unsigned nv = 1u << bits, state = 12345u;
    DdNode *edges = Cudd_ReadLogicZero(dd);
    Cudd_Ref(edges);
    for (unsigned v = 0; v < nv; v++) {
        DdNode *from = vertex(dd, bits, 0, v);
        for (int k = 0; k < edgesPerVertex; k++) {
            unsigned w = bench_next(&state) % nv;
            if (w > v + nv / 64 && k > 0) w = (v + 1 + w % 7) % nv;
            DdNode *to = vertex(dd, bits, 1, w);
            DdNode *e = Cudd_bddAnd(dd, from, to);
            Cudd_Ref(e);
            Cudd_RecursiveDeref(dd, to);
            DdNode *r = Cudd_bddOr(dd, edges, e);
            Cudd_Ref(r);
            Cudd_RecursiveDeref(dd, e);
            Cudd_RecursiveDeref(dd, edges);
            edges = r;
        }
        Cudd_RecursiveDeref(dd, from);
    }
    DdNode *zcube = Cudd_bddComputeCube(dd, zs, NULL, bits);
    Cudd_Ref(zcube);
    /* E(z, y): edges with x renamed to z. */
    DdNode *ezy = Cudd_bddSwapVariables(dd, edges, xs, zs, bits);
    Cudd_Ref(ezy);
    DdNode *reach = edges;
    Cudd_Ref(reach);
    for (;;) {
        /* R(x, z) from R(x, y). */
        DdNode *rxz = Cudd_bddSwapVariables(dd, reach, ys, zs, bits);
        Cudd_Ref(rxz);
        DdNode *step = Cudd_bddAndAbstract(dd, rxz, ezy, zcube);
        Cudd_Ref(step);
        Cudd_RecursiveDeref(dd, rxz);
        DdNode *next = Cudd_bddOr(dd, reach, step);
        Cudd_Ref(next);
        Cudd_RecursiveDeref(dd, step);
        int done = next == reach;
        Cudd_RecursiveDeref(dd, reach);
        reach = next;
        if (done) break;
    }
    double count = Cudd_CountMinterm(dd, reach, 2 * bits);
    Cudd_RecursiveDeref(dd, reach);
    Cudd_RecursiveDeref(dd, ezy);
    Cudd_RecursiveDeref(dd, zcube);
    Cudd_RecursiveDeref(dd, edges);
    free(xs);
    free(ys);
    free(zs);
    Cudd_Quit(dd);
    return count;
}
