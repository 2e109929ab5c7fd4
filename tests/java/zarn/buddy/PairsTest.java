package zarn.buddy;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static zarn.internal.buddy.BuddyJNI.*;

import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import zarn.test.NativeSupport;

/** Variable pairs: filled from Java arrays, native arrays or single entries; replacement and vector composition. */
class PairsTest extends KernelFixture {

    long pair;

    @BeforeEach
    void newPair() {
        pair = bdd_newpair();
        assertNotEquals(0, pair);
    }

    @AfterEach
    void freePair() {
        clearError();
        bdd_freepair(pair);
    }

    @Test
    void setpairRenamesOneVariable() {
        assertEquals(0, bdd_setpair(pair, 0, 2));
        assertEquals(bdd_and(v(2), v(1)), bdd_replace(bdd_and(v(0), v(1)), pair));
    }

    @Test
    void setpairsFromJavaArraysRenamesAtOnceAndLeavesTheArrays() {
        int[] from = {0, 1};
        int[] to = {1, 0};
        assertEquals(0, bdd_setpairs__SWIG_0(pair, from, to, 2));
        assertArrayEquals(new int[] {0, 1}, from);
        assertArrayEquals(new int[] {1, 0}, to);
        assertEquals(bdd_and(v(1), nv(0)), bdd_replace(bdd_and(v(0), nv(1)), pair));
    }

    @Test
    void setpairsTakesOnlyTheFirstSizeEntries() {
        assertEquals(0, bdd_setpairs__SWIG_0(pair, new int[] {0, 1}, new int[] {3, 4}, 1));
        assertEquals(bdd_and(v(3), v(1)), bdd_replace(bdd_and(v(0), v(1)), pair));
    }

    @ParameterizedTest
    @CsvSource({"3, 2, 3", "2, 3, 3", "3, 3, 4"})
    void setpairsRefusesASizeBeyondAnArray(int fromLength, int toLength, int size) {
        int[] from = new int[fromLength];
        int[] to = new int[toLength];
        for (int i = 0; i < fromLength; i++) from[i] = i;
        for (int i = 0; i < toLength; i++) to[i] = i + 3;
        int[] fromBefore = from.clone();
        int[] toBefore = to.clone();
        IndexOutOfBoundsException e = assertThrows(IndexOutOfBoundsException.class,
                () -> bdd_setpairs__SWIG_0(pair, from, to, size));
        assertEquals("size " + size + " exceeds the array length " + Math.min(fromLength, toLength), e.getMessage());
        assertArrayEquals(fromBefore, from);
        assertArrayEquals(toBefore, to);
        int f = bdd_and(v(0), v(1));
        assertEquals(f, bdd_replace(f, pair));
    }

    @Test
    void setpairsRefusesNullArrays() {
        NullPointerException first = assertThrows(NullPointerException.class,
                () -> bdd_setpairs__SWIG_0(pair, null, new int[] {1}, 1));
        assertEquals("null array", first.getMessage());
        int[] from = {0};
        NullPointerException second = assertThrows(NullPointerException.class,
                () -> bdd_setpairs__SWIG_0(pair, from, null, 1));
        assertEquals("null array", second.getMessage());
        assertArrayEquals(new int[] {0}, from);
    }

    @Test
    void setpairsWithAnUnknownVariableRaisesAndLeavesTheArrays() {
        int[] from = {0, 1};
        int[] to = {2, 77};
        assertPackageError("Unknown variable", () -> bdd_setpairs__SWIG_0(pair, from, to, 2));
        assertArrayEquals(new int[] {0, 1}, from);
        assertArrayEquals(new int[] {2, 77}, to);
    }

    @Test
    void setpairsFromNativeArrays() {
        long from = NativeSupport.intArray(new int[] {0, 1});
        long to = NativeSupport.intArray(new int[] {4, 5});
        try {
            assertEquals(0, bdd_setpairs__SWIG_1(pair, from, to, 2));
        } finally {
            NativeSupport.free(from);
            NativeSupport.free(to);
        }
        assertEquals(bdd_or(v(4), v(5)), bdd_replace(bdd_or(v(0), v(1)), pair));
    }

    @Test
    void bddPairsComposeAllAtOnce() {
        int f = bdd_and(v(0), nv(1));
        assertEquals(0, bdd_setbddpair(pair, 0, bdd_or(v(2), v(3))));
        assertEquals(bdd_and(bdd_or(v(2), v(3)), nv(1)), bdd_veccompose(f, pair));

        long vars = NativeSupport.intArray(new int[] {0, 1});
        long bdds = NativeSupport.intArray(new int[] {v(1), v(0)});
        long swap = bdd_newpair();
        try {
            assertEquals(0, bdd_setbddpairs(swap, vars, bdds, 2));
            assertEquals(bdd_and(v(1), nv(0)), bdd_veccompose(f, swap));
        } finally {
            bdd_freepair(swap);
            NativeSupport.free(vars);
            NativeSupport.free(bdds);
        }
    }

    @Test
    void resetpairEmptiesThePair() {
        bdd_setpair(pair, 0, 3);
        bdd_resetpair(pair);
        int f = bdd_and(v(0), v(1));
        assertEquals(f, bdd_replace(f, pair));
    }

    @Test
    void replacingOntoAVariableInUseIsAnError() {
        bdd_setpair(pair, 0, 1);
        assertPackageError("Trying to replace with variables already in the bdd", () -> bdd_replace(bdd_and(v(0), v(1)), pair));
    }
}
