package zarn.demo;

import java.util.List;

/** One BDD package behind the demo's two jobs; each job starts and stops the package itself. */
interface Backend {

    /** The package's name in the report. */
    String name();

    /** The transitive closure of the graph, computed with BDDs, and a few of its pairs. */
    Closure closure(Graph graph, int listed);

    /** The number of solutions of the n-queens problem, counted on its BDD. */
    Queens queens(int n);

    /** What the closure job found: counts, sizes, and listed pairs {from, to}. */
    record Closure(double pairs, int iterations, int relationNodes, int closureNodes, List<int[]> listed, long nanos) {}

    /** What the queens job found. */
    record Queens(double solutions, int nodes, long nanos) {}
}
