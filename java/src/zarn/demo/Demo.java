package zarn.demo;

import java.util.Arrays;
import java.util.List;
import java.util.Locale;

/**
 * What zarn's relational runtime does with a BDD package, end to end: a generated graph encoded
 * as a relation over finite domains, its transitive closure by relational product and
 * replacement, checked against a plain search, a few of its pairs listed; and the solutions of
 * N-queens counted. Options: --nodes N (default 4000), --seed S (default 1), --queens N (default 8).
 */
public final class Demo {
    private Demo() {}

    public static void main(String[] args) {
        int nodes = 4000;
        long seed = 1;
        int queens = 8;
        for (int i = 0; i + 1 < args.length; i += 2) {
            switch (args[i]) {
                case "--nodes" -> nodes = Integer.parseInt(args[i + 1]);
                case "--seed" -> seed = Long.parseLong(args[i + 1]);
                case "--queens" -> queens = Integer.parseInt(args[i + 1]);
                default -> throw new IllegalArgumentException("unknown option " + args[i]);
            }
        }
        if (args.length % 2 != 0) throw new IllegalArgumentException("option without a value: " + args[args.length - 1]);

        Graph graph = new Graph(nodes, seed);
        long searchStart = System.nanoTime();
        long expected = graph.reachablePairs();
        long searchNanos = System.nanoTime() - searchStart;
        System.out.printf(Locale.ROOT, "graph: %d nodes, %d edges (seed %d)%n", graph.nodes, graph.edges(), seed);
        System.out.printf(Locale.ROOT, "plain search: %d reachable pairs in %s%n", expected, millis(searchNanos));

        boolean ok = true;
        Backend.Closure firstClosure = null;  // the first back end's results, which the others must agree with
        Backend.Queens firstQueens = null;
        boolean agree = true;
        for (Backend backend : List.<Backend>of(new BuddyBackend(), new CuddBackend())) {
            System.out.printf(Locale.ROOT, "%n%s%n", backend.name());
            Backend.Closure c = backend.closure(graph, 5);
            boolean match = c.pairs() == expected;
            ok &= match;
            System.out.printf(Locale.ROOT, "  transitive closure: %.0f reachable pairs (%s the plain search) after %d squarings%n",
                    c.pairs(), match ? "matches" : "DIFFERS FROM", c.iterations());
            System.out.printf(Locale.ROOT, "    nodes: edge relation %d, closure %d; time %s%n", c.relationNodes(),
                    c.closureNodes(), millis(c.nanos()));
            StringBuilder listed = new StringBuilder();
            for (int[] p : c.listed()) listed.append(listed.length() == 0 ? "" : ", ").append(p[0]).append(" -> ").append(p[1]);
            System.out.printf(Locale.ROOT, "    some pairs: %s%n", listed);
            Backend.Queens q = backend.queens(queens);
            System.out.printf(Locale.ROOT, "  %d-queens: %.0f solutions; nodes %d; time %s%n", queens, q.solutions(),
                    q.nodes(), millis(q.nanos()));
            if (firstClosure == null) {
                firstClosure = c;
                firstQueens = q;
            } else {
                agree &= c.pairs() == firstClosure.pairs() && q.solutions() == firstQueens.solutions()
                        && Arrays.deepEquals(c.listed().toArray(), firstClosure.listed().toArray());
            }
        }
        System.out.printf(Locale.ROOT, "%nback ends %s: reachable pairs, listed pairs and %d-queens solutions%n",
                agree ? "agree" : "DISAGREE", queens);
        if (!ok || !agree) {
            System.out.println("\nFAILED: " + (ok ? "the back ends disagree" : "a back end's closure differs from the plain search"));
            System.exit(1);
        }
    }

    private static String millis(long nanos) {
        return String.format(Locale.ROOT, "%.1f ms", nanos / 1e6);
    }
}
