package zarn.buddy;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static zarn.internal.buddy.BuddyJNI.*;

import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import zarn.test.NativeSupport;

/** The variable order: swapping, levels, setting it whole, reordering now and automatically. */
class ReorderingTest extends KernelFixture {

    /** x0 x3 + x1 x4 + x2 x5: small when the pairs are adjacent, large in the natural order. */
    static int pairs() {
        return bdd_addref(bdd_or(bdd_and(v(0), v(3)), bdd_or(bdd_and(v(1), v(4)), bdd_and(v(2), v(5)))));
    }

    static int[] order() {
        int[] order = new int[bdd_varnum()];
        for (int level = 0; level < order.length; level++) order[level] = bdd_level2var(level);
        return order;
    }

    @Test
    void swapvarExchangesTwoLevels() {
        assertEquals(0, bdd_swapvar(0, 1));
        assertEquals(1, bdd_var2level(0));
        assertEquals(0, bdd_var2level(1));
        assertEquals(1, bdd_level2var(0));
    }

    @Test
    void setvarorderFromAJavaArrayKeepsTheFunctionsAndTheArray() {
        int f = pairs();
        double count = bdd_satcount(f);
        int[] order = {0, 3, 1, 4, 2, 5};
        bdd_setvarorder__SWIG_0(order);
        assertArrayEquals(new int[] {0, 3, 1, 4, 2, 5}, order);
        assertArrayEquals(order, order());
        assertEquals(6, bdd_nodecount(f));
        assertEquals(count, bdd_satcount(f));
        assertEquals(f, pairs());
    }

    @Test
    void setvarorderFromNativeMemory() {
        long order = NativeSupport.intArray(new int[] {5, 4, 3, 2, 1, 0});
        try {
            bdd_setvarorder__SWIG_1(order);
        } finally {
            NativeSupport.free(order);
        }
        assertArrayEquals(new int[] {5, 4, 3, 2, 1, 0}, order());
    }

    @Test
    void setvarorderRefusesAnArrayShorterThanTheVariables() {
        int[] order = {1, 0, 2, 3, 4};
        IndexOutOfBoundsException e = assertThrows(IndexOutOfBoundsException.class, () -> bdd_setvarorder__SWIG_0(order));
        assertEquals("order of length 5 for 6 variables", e.getMessage());
        assertArrayEquals(new int[] {1, 0, 2, 3, 4}, order);
        assertArrayEquals(new int[] {0, 1, 2, 3, 4, 5}, order());
    }

    @ParameterizedTest
    @CsvSource({"6, 'variable 6 at level 1 is not below bdd_varnum() 6'", "-1, 'variable -1 at level 1 is not below bdd_varnum() 6'"})
    void setvarorderRefusesAnEntryThatNamesNoVariable(int entry, String message) {
        int[] order = {0, entry, 2, 3, 4, 5};
        IllegalArgumentException e = assertThrows(IllegalArgumentException.class, () -> bdd_setvarorder__SWIG_0(order));
        assertEquals(message, e.getMessage());
        assertArrayEquals(new int[] {0, 1, 2, 3, 4, 5}, order());
    }

    @Test
    void setvarorderRefusesANullArray() {
        NullPointerException e = assertThrows(NullPointerException.class, () -> bdd_setvarorder__SWIG_0(null));
        assertEquals("null array", e.getMessage());
    }

    @Test
    void setvarorderWithVariableBlocksIsABlockError() {
        bdd_intaddvarblock(0, 1, get_BDD_REORDER_FIXED());
        int[] order = {5, 4, 3, 2, 1, 0};
        assertPackageError("Bad variable block operation", () -> bdd_setvarorder__SWIG_0(order));
        assertArrayEquals(new int[] {5, 4, 3, 2, 1, 0}, order);
    }

    @Test
    void reorderWithoutVariableBlocksLeavesTheOrder() {
        pairs();
        bdd_reorder(get_BDD_REORDER_SIFT());
        assertArrayEquals(new int[] {0, 1, 2, 3, 4, 5}, order());
    }

    @Test
    void reorderShrinksTheBddAndReportsTheGain() {
        assertEquals(0, bdd_reorder_gain());
        bdd_varblockall();  // reordering moves blocks: one per variable
        int f = pairs();
        int before = bdd_nodecount(f);
        bdd_reorder(get_BDD_REORDER_SIFT());
        assertTrue(bdd_nodecount(f) < before, "nodes " + bdd_nodecount(f) + " of " + before);
        assertTrue(bdd_reorder_gain() > 0);
        assertEquals(f, pairs());
    }

    @ParameterizedTest
    @CsvSource({"WIN2", "WIN2ITE", "SIFT", "SIFTITE", "WIN3", "WIN3ITE", "RANDOM", "NONE"})
    void everyMethodKeepsTheFunctions(String method) {
        int code = switch (method) {
            case "WIN2" -> get_BDD_REORDER_WIN2();
            case "WIN2ITE" -> get_BDD_REORDER_WIN2ITE();
            case "SIFT" -> get_BDD_REORDER_SIFT();
            case "SIFTITE" -> get_BDD_REORDER_SIFTITE();
            case "WIN3" -> get_BDD_REORDER_WIN3();
            case "WIN3ITE" -> get_BDD_REORDER_WIN3ITE();
            case "RANDOM" -> get_BDD_REORDER_RANDOM();
            default -> get_BDD_REORDER_NONE();
        };
        bdd_varblockall();
        int f = pairs();
        int g = bdd_addref(bdd_xor(v(0), bdd_and(v(5), v(2))));
        int before = bdd_nodecount(f);
        bdd_reorder(code);
        assertTrue(bdd_nodecount(f) <= before || method.equals("RANDOM"));
        assertEquals(f, pairs());
        assertEquals(g, bdd_xor(v(0), bdd_and(v(5), v(2))));
        assertEquals(32.0, bdd_satcount(g));
    }

    @Test
    void reorderingMethodAndTimes() {
        int sift = get_BDD_REORDER_SIFT();
        int none = get_BDD_REORDER_NONE();
        assertEquals(none, bdd_getreorder_method());
        assertEquals(none, bdd_autoreorder(sift));
        assertEquals(sift, bdd_getreorder_method());
        assertEquals(-1, bdd_getreorder_times());
        assertEquals(sift, bdd_autoreorder_times(get_BDD_REORDER_WIN2(), 3));
        assertEquals(3, bdd_getreorder_times());
        assertEquals(get_BDD_REORDER_WIN2(), bdd_getreorder_method());
    }

    /** Automatic runs taken while building a BDD much larger than a small node table. */
    static int automaticRuns(Runnable flags) {
        bdd_done();
        bdd_init(500, 100);
        setuperrorhandler();
        bdd_setvarnum(16);
        bdd_varblockall();
        bdd_autoreorder_times(get_BDD_REORDER_SIFT(), 50);
        flags.run();
        int f = bdd_addref(bdd_false());
        for (int i = 0; i < 8; i++) {
            int term = bdd_addref(bdd_and(v(i), v(i + 8)));
            int g = bdd_addref(bdd_or(f, term));
            bdd_delref(term);
            bdd_delref(f);
            f = g;
        }
        return 50 - bdd_getreorder_times();
    }

    @Test
    void enableUndoesAnyNumberOfDisables() {
        assertEquals(0, automaticRuns(() -> bdd_disable_reorder()));
        assertNotEquals(0, automaticRuns(() -> {
            bdd_disable_reorder();
            bdd_disable_reorder();
            bdd_enable_reorder();
        }));
    }

    @Test
    void verbosityAndTheDefaultReport() {
        assertEquals(0, bdd_reorder_verbose(1));
        assertEquals(1, bdd_reorder_verbose(0));
        assertEquals("", stdout(() -> bdd_default_reohandler(1)));
        bdd_reorder_verbose(1);
        assertNotEquals("", stdout(() -> bdd_default_reohandler(1)));
    }

    @Test
    void theSizeProbeIsCalledWhileReordering() {
        long own = bdd_reorder_probe(0);
        assertNotEquals(0, own);
        assertEquals(own, bdd_reorder_probe(0));  // 0 installs nothing
        long probe = NativeSupport.sizeProbe();
        assertEquals(own, bdd_reorder_probe(probe));
        assertEquals(probe, bdd_reorder_probe(0));
        int calls = NativeSupport.sizeProbeCalls();
        bdd_varblockall();
        pairs();
        bdd_reorder(get_BDD_REORDER_SIFT());
        assertTrue(NativeSupport.sizeProbeCalls() > calls);
        assertEquals(probe, bdd_reorder_probe(own));
    }

    @Test
    void reorderingAStoppedKernelIsRefused() {
        int sift = get_BDD_REORDER_SIFT();
        bdd_done();
        long order = NativeSupport.intArray(new int[] {0});
        try {
            for (Object[] c : new Object[][] {
                {"bdd_reorder", (Runnable) () -> bdd_reorder(sift)},
                {"bdd_setvarorder__SWIG_0", (Runnable) () -> bdd_setvarorder__SWIG_0(new int[] {0})},
                {"bdd_setvarorder__SWIG_1", (Runnable) () -> bdd_setvarorder__SWIG_1(order)},
            }) {
                IllegalStateException e = assertThrows(IllegalStateException.class, ((Runnable) c[1])::run);
                assertTrue(e.getMessage().startsWith(c[0] + ": "), e.getMessage());
            }
        } finally {
            NativeSupport.free(order);
        }
    }
}
