package zarn.demo;

import static zarn.internal.cudd.CuddJNI.*;

import zarn.internal.cudd.CuddJNI;

/**
 * The demo's computations through {@code zarncudd}: N-queens and the reachable states of a
 * binary counter. Every node kept across a call is referenced and released again, so each
 * computation ends with {@code Cudd_CheckZeroRef} at 0.
 */
public final class CuddDemo {
    private CuddDemo() {}

    /** Prints the CUDD side's results alone: N-queens for n = 4 to 8 and an 8-bit counter. */
    public static void main(String[] args) {
        for (int n = 4; n <= 8; n++) System.out.println("CUDD  " + n + "-queens: " + queens(n));
        System.out.println("CUDD  8-bit counter: " + counter(8));
    }

    /** What one computation found. */
    public record Result(double count, int nodes, int steps, int leftReferenced) {}

    /** A manager for one computation, released when done. */
    private static final class Manager implements AutoCloseable {
        final long m = Cudd_Init(0, 0, get_CUDD_UNIQUE_SLOTS(), get_CUDD_CACHE_SLOTS(), 0);

        Manager() {
            if (m == 0) throw new IllegalStateException("Cudd_Init failed");
        }

        /** References a fresh result, failing on a package failure. */
        long keep(long f) {
            if (f == 0) throw new IllegalStateException("a CUDD operation failed");
            Cudd_Ref(f);
            return f;
        }

        void drop(long f) {
            Cudd_RecursiveDeref(m, f);
        }

        /** f AND g, releasing f. */
        long andInto(long f, long g) {
            long r = keep(Cudd_bddAnd(m, f, g));
            drop(f);
            return r;
        }

        @Override
        public void close() {
            Cudd_Quit(m);
        }
    }

    /** The placements of n queens on an n by n board with no two attacking each other. */
    public static Result queens(int n) {
        try (Manager d = new Manager()) {
            long m = d.m;
            long[][] x = new long[n][n];
            for (int i = 0; i < n; i++)
                for (int j = 0; j < n; j++) x[i][j] = Cudd_bddIthVar(m, i * n + j);
            long board = d.keep(Cudd_ReadOne(m));
            for (int i = 0; i < n; i++) {
                long row = d.keep(Cudd_ReadLogicZero(m));
                for (int j = 0; j < n; j++) {
                    long r = d.keep(Cudd_bddOr(m, row, x[i][j]));
                    d.drop(row);
                    row = r;
                }
                board = d.andInto(board, row);
                d.drop(row);
            }
            for (int i = 0; i < n; i++) {
                for (int j = 0; j < n; j++) {
                    // A queen on (i, j) leaves no other queen in its column or on its diagonals;
                    // the row constraint and these pairs together allow one queen per row.
                    long free = d.keep(Cudd_ReadOne(m));
                    for (int k = 0; k < n; k++) {
                        for (int l = 0; l < n; l++) {
                            if (k == i && l == j) continue;
                            boolean attacks = l == j || k == i || k - l == i - j || k + l == i + j;
                            if (attacks) free = d.andInto(free, Cudd_bddNot(x[k][l]));
                        }
                    }
                    long rule = d.keep(Cudd_bddIte(m, x[i][j], free, Cudd_ReadOne(m)));
                    d.drop(free);
                    board = d.andInto(board, rule);
                    d.drop(rule);
                }
            }
            double count = Cudd_CountMinterm(m, board, n * n);
            int nodes = Cudd_DagSize(board);
            d.drop(board);
            return new Result(count, nodes, 0, Cudd_CheckZeroRef(m));
        }
    }

    /**
     * The states of a counter of the given number of bits that are reachable from 0, counting up
     * by one each step: a fixpoint of images under the transition relation, with the next-state
     * variables swapped back to the current ones through a variable pair.
     */
    public static Result counter(int bits) {
        try (Manager d = new Manager()) {
            long m = d.m;
            long[] s = new long[bits];
            long[] t = new long[bits];
            int[] current = new int[bits];
            int[] next = new int[bits];
            for (int i = 0; i < bits; i++) {
                current[i] = 2 * i;
                next[i] = 2 * i + 1;
                s[i] = Cudd_bddIthVar(m, current[i]);
                t[i] = Cudd_bddIthVar(m, next[i]);
            }
            // Bit i flips exactly when all lower bits are 1.
            long relation = d.keep(Cudd_ReadOne(m));
            long carry = d.keep(Cudd_ReadOne(m));
            for (int i = 0; i < bits; i++) {
                long flipped = d.keep(Cudd_bddXor(m, s[i], carry));
                long step = d.keep(Cudd_bddXnor(m, t[i], flipped));
                d.drop(flipped);
                relation = d.andInto(relation, step);
                d.drop(step);
                carry = d.andInto(carry, s[i]);
            }
            d.drop(carry);
            long cube = d.keep(Cudd_ReadOne(m));
            for (int i = 0; i < bits; i++) cube = d.andInto(cube, s[i]);
            long pair = newPair(bits);
            setPairs(m, pair, next, current);

            long reached = d.keep(Cudd_ReadOne(m));
            for (int i = 0; i < bits; i++) reached = d.andInto(reached, Cudd_bddNot(s[i]));
            int steps = 0;
            while (true) {
                long image = d.keep(Cudd_bddAndAbstract(m, reached, relation, cube));
                long renamed = d.keep(swapVariables(m, image, pair));
                d.drop(image);
                long grown = d.keep(Cudd_bddOr(m, reached, renamed));
                d.drop(renamed);
                if (CuddJNI.equals(grown, reached) == 1) {
                    d.drop(grown);
                    break;
                }
                d.drop(reached);
                reached = grown;
                steps++;
            }
            // reached depends on the current-state variables alone, so it is counted over those.
            double count = Cudd_CountMinterm(m, reached, bits);
            int nodes = Cudd_DagSize(reached);
            d.drop(reached);
            d.drop(relation);
            d.drop(cube);
            delete_bddPair(pair);
            return new Result(count, nodes, steps, Cudd_CheckZeroRef(m));
        }
    }
}
