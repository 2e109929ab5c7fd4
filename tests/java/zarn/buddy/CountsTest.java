package zarn.buddy;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static zarn.internal.buddy.BuddyJNI.*;

import org.junit.jupiter.api.Test;
import zarn.test.NativeSupport;

/** Counts: nodes, satisfying assignments, their logarithm, paths and the per-variable profile. */
class CountsTest extends KernelFixture {

    @Test
    void nodesAndPaths() {
        int f = bdd_or(v(0), v(1));
        assertEquals(2, bdd_nodecount(f));
        assertEquals(0, bdd_nodecount(bdd_true()));
        assertEquals(2.0, bdd_pathcount(f));
        assertEquals(1.0, bdd_pathcount(bdd_true()));
        assertEquals(0.0, bdd_pathcount(bdd_false()));
    }

    @Test
    void satisfyingAssignmentsOverAllVariablesAndOverASet() {
        int f = bdd_or(v(0), v(1));  // 3 of the 4 assignments of (x0, x1), times 2^4 for the rest
        assertEquals(48.0, bdd_satcount(f));
        assertEquals(Math.log(48) / Math.log(2), bdd_satcountln(f), 1e-9);
        assertEquals(3.0, bdd_satcountset(f, set(0, 1)));
        assertEquals(Math.log(3) / Math.log(2), bdd_satcountlnset(f, set(0, 1)), 1e-9);
        assertEquals(64.0, bdd_satcount(bdd_true()));
        assertEquals(0.0, bdd_satcount(bdd_false()));
    }

    @Test
    void anodecountCountsSharedNodesOnce() {
        int shared = bdd_and(v(1), v(2));
        long roots = NativeSupport.intArray(new int[] {bdd_and(v(0), shared), shared});
        try {
            assertEquals(3, bdd_anodecount(roots, 2));
            assertEquals(2, bdd_anodecount(roots + 4, 1));
        } finally {
            NativeSupport.free(roots);
        }
    }

    @Test
    void varprofileCountsNodesPerVariable() {
        int f = bdd_xor(v(1), v(3));
        long profile = bdd_varprofile(f);
        try {
            assertArrayEquals(new int[] {0, 1, 0, 2, 0, 0}, NativeSupport.readInts(profile, bdd_varnum()));
        } finally {
            NativeSupport.free(profile);
        }
    }

    @Test
    void countsOfAnUnknownIdRaise() {
        assertPackageError("Unknown BDD - was not in node table", () -> bdd_satcount(7000));
        assertPackageError("Unknown BDD - was not in node table", () -> bdd_nodecount(7000));
        assertPackageError("Unknown BDD - was not in node table", () -> bdd_varprofile(7000));
    }
}
