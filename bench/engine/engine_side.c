/* Workloads on zarn's engine, through the CUDD interface. */
#include "cudd.h"
#include "zarn_engine.h"
#include "workloads.h"

#include <stdio.h>
#include <math.h>
#include <stdlib.h>

/* Collections and nodes made, read before the manager is closed. */
static void finish(DdManager *dd) {
    bench_stats.collections = Cudd_ReadGarbageCollections(dd);
    bench_stats.nodes = (double)zarn_nodes_made(dd);
    Cudd_Quit(dd);
}

static DdNode *and_into(DdManager *dd, DdNode *acc, DdNode *g) {
    DdNode *r = Cudd_bddAnd(dd, acc, g);
    Cudd_Ref(r);
    Cudd_RecursiveDeref(dd, acc);
    return r;
}

double engine_queens(int n, int scale) {
    DdManager *dd = Cudd_Init((unsigned)(n * n), 0, CUDD_UNIQUE_SLOTS, bench_cache_slots(scale), 0);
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
    finish(dd);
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

double engine_closure(int bits, int scale) {
    const int edgesPerVertex = 3;
    DdManager *dd = Cudd_Init((unsigned)(3 * bits), 0, CUDD_UNIQUE_SLOTS, bench_cache_slots(scale), 0);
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
    finish(dd);
    return count;
}

/* Exactly k of the n functions v, built by counting them one at a time. */
static DdNode *exactly(DdManager *dd, DdNode **v, int n, int k) {
    DdNode *cnt[4];
    for (int j = 0; j <= k; j++) {
        cnt[j] = j == 0 ? Cudd_ReadOne(dd) : Cudd_ReadLogicZero(dd);
        Cudd_Ref(cnt[j]);
    }
    for (int i = 0; i < n; i++)
        for (int j = k; j >= 0; j--) {
            DdNode *r = Cudd_bddIte(dd, v[i], j > 0 ? cnt[j - 1] : Cudd_ReadLogicZero(dd), cnt[j]);
            Cudd_Ref(r);
            Cudd_RecursiveDeref(dd, cnt[j]);
            cnt[j] = r;
        }
    for (int j = 0; j < k; j++) Cudd_RecursiveDeref(dd, cnt[j]);
    return cnt[k];
}

double engine_life(int width, int height, int scale) {
    int cells = width * height;
    DdManager *dd = Cudd_Init((unsigned)(2 * cells), 0, CUDD_UNIQUE_SLOTS, bench_cache_slots(scale), 0);
    /* Present state of cell c: variable 2c; next state: 2c + 1. */
    DdNode *rel = Cudd_ReadOne(dd);
    Cudd_Ref(rel);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            DdNode *nb[8];
            int k = 0;
            for (int dy = -1; dy <= 1; dy++)
                for (int dx = -1; dx <= 1; dx++) {
                    int nx = x + dx, ny = y + dy;
                    if ((dx || dy) && nx >= 0 && nx < width && ny >= 0 && ny < height)
                        nb[k++] = Cudd_bddIthVar(dd, 2 * (ny * width + nx));
                }
            DdNode *three = exactly(dd, nb, k, 3);
            DdNode *two = exactly(dd, nb, k, 2);
            DdNode *self = Cudd_bddIthVar(dd, 2 * (y * width + x));
            DdNode *stay = Cudd_bddAnd(dd, self, two);
            Cudd_Ref(stay);
            DdNode *alive = Cudd_bddOr(dd, three, stay);
            Cudd_Ref(alive);
            Cudd_RecursiveDeref(dd, stay);
            Cudd_RecursiveDeref(dd, two);
            Cudd_RecursiveDeref(dd, three);
            DdNode *rule = Cudd_bddXnor(dd, Cudd_bddIthVar(dd, 2 * (y * width + x) + 1), alive);
            Cudd_Ref(rule);
            Cudd_RecursiveDeref(dd, alive);
            rel = and_into(dd, rel, rule);
            Cudd_RecursiveDeref(dd, rule);
        }
    /* Next states with no predecessor: not (exists present . rel). */
    DdNode **present = malloc(sizeof(DdNode *) * (size_t)cells);
    for (int c = 0; c < cells; c++) present[c] = Cudd_bddIthVar(dd, 2 * c);
    DdNode *cube = Cudd_bddComputeCube(dd, present, NULL, cells);
    Cudd_Ref(cube);
    DdNode *reached = Cudd_bddExistAbstract(dd, rel, cube);
    Cudd_Ref(reached);
    /* Counted over all 2 * cells variables: divide out the present ones. */
    double count = Cudd_CountMinterm(dd, Cudd_Not(reached), 2 * cells) / ldexp(1.0, cells);
    Cudd_RecursiveDeref(dd, reached);
    Cudd_RecursiveDeref(dd, cube);
    Cudd_RecursiveDeref(dd, rel);
    free(present);
    finish(dd);
    return count;
}
