import static zarn.internal.buddy.BuddyJNI.*;

import java.io.BufferedReader;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.util.Locale;
import zarn.test.NativeSupport;

/**
 * The Java side of the call-overhead benchmark, and its driver: runs the C side (the program
 * named by the first argument), then the same work through BuddyJNI, and reports the ratios.
 * (a) The N-queens construction, N = 8 to 11: Java time over C time. (b) One bdd_and whose result
 * is cached: the bridge's extra cost per call (Java minus C) over an empty JNI call.
 */
public final class Overhead {
    private Overhead() {}

    static int assign(int old, int fresh) {
        bdd_addref(fresh);
        bdd_delref(old);
        return fresh;
    }

    static boolean attacks(int i, int j, int k, int l) {
        return i == k || j == l || i - j == k - l || i + j == k + l;
    }

    /** Builds the n-queens BDD; returns its number of solutions. Mirrors queens() of overhead.c. */
    static double queens(int n) {
        bdd_init(1000000, 100000);
        setuperrorhandler();
        bdd_setvarnum(n * n);
        int board = bdd_addref(bdd_true());
        for (int i = 0; i < n; i++) {
            int row = bdd_addref(bdd_false());
            for (int j = 0; j < n; j++) row = assign(row, bdd_or(row, bdd_ithvar(i * n + j)));
            board = assign(board, bdd_and(board, row));
            bdd_delref(row);
        }
        for (int i = 0; i < n; i++) {
            for (int j = 0; j < n; j++) {
                int free = bdd_addref(bdd_true());
                for (int k = 0; k < n; k++) {
                    for (int l = 0; l < n; l++) {
                        if ((k == i && l == j) || !attacks(i, j, k, l)) continue;
                        free = assign(free, bdd_and(free, bdd_nithvar(k * n + l)));
                    }
                }
                int rule = bdd_addref(bdd_imp(bdd_ithvar(i * n + j), free));
                board = assign(board, bdd_and(board, rule));
                bdd_delref(rule);
                bdd_delref(free);
            }
        }
        double solutions = bdd_satcount(board);
        bdd_delref(board);
        bdd_done();
        return solutions;
    }

    /** Repetitions per round: each side builds N-queens this often, and the fastest counts. */
    static int repetitions(int n) {
        return n <= 8 ? 10 : n == 9 ? 5 : n == 10 ? 2 : 1;
    }

    /** The C side's output line for the arguments. */
    static String[] cSide(String program, String... args) throws Exception {
        String[] command = new String[args.length + 1];
        command[0] = program;
        System.arraycopy(args, 0, command, 1, args.length);
        Process p = new ProcessBuilder(command).redirectErrorStream(true).start();
        String line;
        try (BufferedReader in = new BufferedReader(new InputStreamReader(p.getInputStream(), StandardCharsets.UTF_8))) {
            line = in.readLine();
        }
        if (p.waitFor() != 0 || line == null) throw new IllegalStateException("the C side failed: " + line);
        return line.trim().split(" ");
    }

    interface Loop {
        int run(long calls);
    }

    /** The fastest of five rounds of the loop, in nanoseconds per call. */
    static double perCall(Loop loop, long calls) {
        double best = Double.MAX_VALUE;
        int sink = 0;
        for (int round = 0; round < 5; round++) {
            long t = System.nanoTime();
            sink ^= loop.run(calls);
            best = Math.min(best, (System.nanoTime() - t) / (double) calls);
        }
        if (sink == 12345) System.out.print("");
        return best;
    }

    public static void main(String[] args) throws Exception {
        String program = args[0];
        long calls = args.length > 1 ? Long.parseLong(args[1]) : 20_000_000L;
        int rounds = 3;

        // The two sides take turns, round by round, so that a machine busy for a while slows
        // both; each side's fastest construction counts.
        System.out.println("(a) N-queens construction, fastest of " + rounds + " rounds (seconds)");
        System.out.println("    N     C        Java     Java/C   solutions");
        for (int w = 0; w < 5; w++) queens(8);  // warm the JIT up
        for (int n = 8; n <= 11; n++) {
            double cBest = Double.MAX_VALUE, best = Double.MAX_VALUE, solutions = 0;
            String cSolutions = "";
            for (int round = 0; round < rounds; round++) {
                String[] c = cSide(program, "queens", Integer.toString(n), Integer.toString(repetitions(n)));
                cBest = Math.min(cBest, Double.parseDouble(c[2]));
                cSolutions = c[3];
                for (int r = 0; r < repetitions(n); r++) {
                    long t = System.nanoTime();
                    solutions = queens(n);
                    best = Math.min(best, (System.nanoTime() - t) / 1e9);
                }
            }
            String javaSolutions = String.format(Locale.ROOT, "%.0f", solutions);
            System.out.printf(Locale.ROOT, "    %-4d  %.4f   %.4f   %.3f    %s%s%n", n, cBest, best, best / cBest,
                    javaSolutions, javaSolutions.equals(cSolutions) ? "" : "  (C side: " + cSolutions + ")");
        }

        bdd_init(10000, 1000);
        setuperrorhandler();
        bdd_setvarnum(2);
        int a = bdd_ithvar(0), b = bdd_ithvar(1);
        Loop and = n -> {
            int s = 0;
            for (long i = 0; i < n; i++) s ^= bdd_and(a, b);
            return s;
        };
        Loop empty = n -> {
            int s = 0;
            for (long i = 0; i < n; i++) s ^= NativeSupport.emptyInts(a, b);
            return s;
        };
        perCall(and, calls / 4);
        perCall(empty, calls / 4);
        double javaAnd = perCall(and, calls);
        double emptyCall = perCall(empty, calls);
        bdd_done();
        double cAnd = Double.parseDouble(cSide(program, "and", Long.toString(calls))[1]);
        double extra = javaAnd - cAnd;
        System.out.println();
        System.out.println("(b) bdd_and on operands whose result is cached (nanoseconds per call)");
        System.out.printf(Locale.ROOT, "    C %.2f, Java %.2f, empty JNI call %.2f%n", cAnd, javaAnd, emptyCall);
        System.out.printf(Locale.ROOT, "    bridge's extra cost per call %.2f = %.3f x the empty JNI call%n", extra, extra / emptyCall);
    }
}
