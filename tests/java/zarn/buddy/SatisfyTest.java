package zarn.buddy;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static zarn.internal.buddy.BuddyJNI.*;

import java.util.HashSet;
import java.util.Set;
import org.junit.jupiter.api.Test;
import zarn.test.NativeSupport;

/** Satisfying assignments: one as a cube, over a set with a polarity, or each through a callback. */
class SatisfyTest extends KernelFixture {

    static final int F_TABLE_VARS = 4;

    static int f() {
        return bdd_or(bdd_and(v(0), nv(2)), bdd_and(v(1), v(3)));
    }

    @Test
    void satoneIsACubeThatImpliesTheFunction() {
        int f = f();
        for (int cube : new int[] {bdd_satone(f), bdd_fullsatone(f)}) {
            assertEquals(bdd_true(), bdd_imp(cube, f));
            assertEquals(cube, bdd_satone(cube));  // a cube's only path is itself
        }
        assertEquals(bdd_false(), bdd_satone(bdd_false()));
        assertEquals(bdd_true(), bdd_satone(bdd_true()));
    }

    @Test
    void fullsatoneFixesEveryVariable() {
        assertEquals(1.0, bdd_satcount(bdd_fullsatone(f())));
        assertEquals(set(0, 1, 2, 3, 4, 5), bdd_support(bdd_fullsatone(f())));
    }

    @Test
    void satonesetGivesFreeVariablesThePolarity() {
        assertEquals(bdd_and(v(0), v(1)), bdd_satoneset(v(0), set(0, 1), bdd_true()));
        assertEquals(bdd_and(v(0), nv(1)), bdd_satoneset(v(0), set(0, 1), bdd_false()));
    }

    @Test
    void allsatCallsTheHandlerOncePerPathWithAProfileOfEveryVariable() {
        int f = f();
        bdd_allsat(f, NativeSupport.callback("allsat"));
        int calls = NativeSupport.calls("allsat");
        assertEquals((int) bdd_pathcount(f), calls);
        int[] profiles = NativeSupport.recorded("allsat");
        int n = bdd_varnum();
        assertEquals(calls * n, profiles.length);
        Set<Integer> paths = new HashSet<>();
        int union = bdd_false();
        for (int p = 0; p < calls; p++) {
            int cube = bdd_true();
            for (int var = 0; var < n; var++) {
                int value = profiles[p * n + var];
                assertTrue(value >= -1 && value <= 1);
                if (value >= 0) cube = bdd_and(cube, value == 1 ? v(var) : nv(var));
            }
            assertEquals(bdd_true(), bdd_imp(cube, f));
            assertTrue(paths.add(cube));
            union = bdd_or(union, cube);
        }
        assertEquals(f, union);
    }

    @Test
    void allsatOfFalseCallsNothing() {
        bdd_allsat(bdd_false(), NativeSupport.callback("allsat"));
        assertEquals(0, NativeSupport.calls("allsat"));
    }
}
