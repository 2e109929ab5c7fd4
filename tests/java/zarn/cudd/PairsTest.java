package zarn.cudd;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertDoesNotThrow;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static zarn.internal.cudd.CuddJNI.*;

import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import zarn.internal.cudd.CuddJNI;
import zarn.test.NativeSupport;

/** Negation and equality of handles, and replacing variables through bddPair records. */
class PairsTest extends ManagerFixture {
    static final String NULL_PAIR = "Attempt to dereference null bddPair";

    long pair;

    @AfterEach
    void freePair() {
        delete_bddPair(pair);
    }

    long[] from() {
        return NativeSupport.readPointers(get_bddPair_from(pair), get_bddPair_size(pair));
    }

    long[] to() {
        return NativeSupport.readPointers(get_bddPair_to(pair), get_bddPair_size(pair));
    }

    @ParameterizedTest(name = "not {0} = {1}")
    @CsvSource({"0, 1", "1, 0", "4096, 4097", "-1, -2", "9223372036854775806, 9223372036854775807"})
    void notInvertsBitZeroOfAnyHandle(long handle, long negated) {
        assertEquals(negated, Cudd_bddNot(handle));
        assertEquals(handle, Cudd_bddNot(Cudd_bddNot(handle)));
    }

    @Test
    void notOfOneIsLogicZero() {
        assertEquals(zero(), Cudd_bddNot(one()));
        assertEquals(Cudd_bddXor(m, x(0), one()), Cudd_bddNot(x(0)));
    }

    @Test
    void equalsComparesHandlesOnly() {
        assertEquals(1, CuddJNI.equals(x(0), Cudd_bddAnd(m, x(0), one())));
        assertEquals(0, CuddJNI.equals(x(0), Cudd_bddNot(x(0))));
        assertEquals(1, CuddJNI.equals(12345, 12345), "no manager is consulted");
        assertEquals(0, CuddJNI.equals(0, 1));
    }

    @Test
    void newBddPairIsZeroFilledAndItsFieldsRoundTrip() {
        pair = new_bddPair();
        assertEquals(0, get_bddPair_size(pair));
        assertEquals(0, get_bddPair_from(pair));
        assertEquals(0, get_bddPair_to(pair));
        set_bddPair_size(pair, -3);
        set_bddPair_from(pair, 0x1230);
        set_bddPair_to(pair, 0x4560);
        assertEquals(-3, get_bddPair_size(pair));
        assertEquals(0x1230, get_bddPair_from(pair));
        assertEquals(0x4560, get_bddPair_to(pair));
    }

    @Test
    void pairAccessorsOnTheNullHandle() {
        assertDoesNotThrow(() -> {
            set_bddPair_size(0, 1);
            set_bddPair_from(0, 1);
            set_bddPair_to(0, 1);
            delete_bddPair(0);
        });
        assertEquals("get_bddPair_size: null record",
                assertThrows(NullPointerException.class, () -> get_bddPair_size(0)).getMessage());
        assertThrows(NullPointerException.class, () -> get_bddPair_from(0));
        assertThrows(NullPointerException.class, () -> get_bddPair_to(0));
    }

    @Test
    void newPairHasTwoDistinctArraysOfNullEntries() {
        pair = newPair(2);
        assertEquals(2, get_bddPair_size(pair));
        assertNotEquals(0, get_bddPair_from(pair));
        assertNotEquals(0, get_bddPair_to(pair));
        assertNotEquals(get_bddPair_from(pair), get_bddPair_to(pair));
        assertArrayEquals(new long[2], from());
        assertArrayEquals(new long[2], to());
    }

    @Test
    void newPairOfNoneAndOfANegativeCount() {
        pair = newPair(0);
        assertEquals(0, get_bddPair_size(pair));
        assertNotEquals(get_bddPair_from(pair), get_bddPair_to(pair));
        assertEquals("newPair: negative pair count -1",
                assertThrows(IllegalArgumentException.class, () -> newPair(-1)).getMessage());
    }

    @Test
    void setPairsStoresTheVariablesAndCreatesMissingOnes() {
        long two = Cudd_Init(2, 0, get_CUDD_UNIQUE_SLOTS(), get_CUDD_CACHE_SLOTS(), 0);
        try {
            pair = newPair(2);
            int[] fromIndices = {0, 1};
            int[] toIndices = {2, 3};
            setPairs(two, pair, fromIndices, toIndices);
            assertArrayEquals(new long[] {Cudd_bddIthVar(two, 0), Cudd_bddIthVar(two, 1)}, from());
            assertArrayEquals(new long[] {Cudd_bddIthVar(two, 2), Cudd_bddIthVar(two, 3)}, to());
            assertArrayEquals(new int[] {0, 1}, fromIndices);
            assertArrayEquals(new int[] {2, 3}, toIndices);
            assertEquals(4, countByNewVar(two));
        } finally {
            Cudd_Quit(two);
        }
    }

    @Test
    void setPairsUsesOnlyTheFirstSizeIndices() {
        pair = newPair(1);
        setPairs(m, pair, new int[] {2, 0, 0}, new int[] {1, 0});
        assertArrayEquals(new long[] {x(2)}, from());
        assertArrayEquals(new long[] {x(1)}, to());
    }

    @Test
    void setPairsTestsThePairFirst() {
        for (int[] a : new int[][] {null, {0}}) {
            NullPointerException e = assertThrows(NullPointerException.class, () -> setPairs(m, 0, a, null));
            assertEquals(NULL_PAIR, e.getMessage());
        }
        assertEquals(NULL_PAIR, assertThrows(NullPointerException.class, () -> setPairs(0, 0, null, null)).getMessage());
    }

    @Test
    void setPairsWithANullArrayChangesNothing() {
        pair = newPair(1);
        int[] fromIndices = {1};
        assertEquals("null array",
                assertThrows(NullPointerException.class, () -> setPairs(m, pair, fromIndices, null)).getMessage());
        assertEquals("null array",
                assertThrows(NullPointerException.class, () -> setPairs(m, pair, null, fromIndices)).getMessage());
        assertArrayEquals(new int[] {1}, fromIndices);
        assertArrayEquals(new long[1], from());
        assertArrayEquals(new long[1], to());
    }

    @ParameterizedTest(name = "size {0}, fromIndices {1}, toIndices {2}")
    @CsvSource({"2, 1, 2, fromIndices", "2, 2, 1, toIndices", "3, 0, 0, fromIndices"})
    void setPairsBeyondAnArrayWritesNothing(int size, int fromLength, int toLength, String shortArray) {
        pair = newPair(size);
        int[] fromIndices = new int[fromLength];
        int[] toIndices = new int[toLength];
        java.util.Arrays.fill(fromIndices, 9);
        java.util.Arrays.fill(toIndices, 9);
        IndexOutOfBoundsException e = assertThrows(IndexOutOfBoundsException.class,
                () -> setPairs(m, pair, fromIndices, toIndices));
        assertEquals("setPairs: pair size " + size + " exceeds the "
                + (shortArray.equals("fromIndices") ? fromLength : toLength) + " entries of " + shortArray,
                e.getMessage());
        assertArrayEquals(new long[size], from());
        assertArrayEquals(new long[size], to());
        assertEquals(3, countByNewVar(m), "no variable was created");
    }

    @Test
    void setPairsRefusesARecordWithoutArrays() {
        pair = new_bddPair();
        set_bddPair_size(pair, 1);
        NullPointerException e = assertThrows(NullPointerException.class,
                () -> setPairs(m, pair, new int[] {0}, new int[] {1}));
        assertEquals("setPairs: the pair's from array is null", e.getMessage());
        set_bddPair_size(pair, 0);
        assertDoesNotThrow(() -> setPairs(m, pair, new int[0], new int[0]));
    }

    @Test
    void anIndexThePackageRejectsLeavesANullEntryThatSwapRefuses() {
        pair = newPair(1);
        setPairs(m, pair, new int[] {-1}, new int[] {1});
        assertArrayEquals(new long[] {0}, from());
        assertArrayEquals(new long[] {x(1)}, to());
        assertThrows(NullPointerException.class, () -> swapVariables(m, x(0), pair));
    }

    @Test
    void swapVariablesExchangesEachPairBothWays() {
        pair = newPair(2);
        setPairs(m, pair, new int[] {0, 1}, new int[] {2, 3});
        long f = Cudd_bddAnd(m, x(0), Cudd_bddNot(x(1)));
        long swapped = swapVariables(m, f, pair);
        assertEquals(Cudd_bddAnd(m, x(2), Cudd_bddNot(x(3))), swapped);
        assertEquals(f, swapVariables(m, swapped, pair));
        assertEquals(Cudd_bddNot(swapped), swapVariables(m, Cudd_bddNot(f), pair));
        assertEquals(Cudd_bddOr(m, x(3), x(0)), swapVariables(m, Cudd_bddOr(m, x(1), x(2)), pair));
    }

    @Test
    void swapVariablesThroughAnEmptyPairGivesFBack() {
        pair = newPair(0);
        long f = sample();
        assertEquals(f, swapVariables(m, f, pair));
    }

    @Test
    void swapVariablesRefusesANullPairAndUnfilledEntries() {
        assertEquals(NULL_PAIR, assertThrows(NullPointerException.class, () -> swapVariables(m, x(0), 0)).getMessage());
        pair = newPair(2);
        NullPointerException e = assertThrows(NullPointerException.class, () -> swapVariables(m, x(0), pair));
        assertEquals("swapVariables: pair entry 0 is null; fill the pair with setPairs", e.getMessage());
        NativeSupport.putPointer(get_bddPair_from(pair), x(0));
        NativeSupport.putPointer(get_bddPair_to(pair), x(1));
        e = assertThrows(NullPointerException.class, () -> swapVariables(m, x(0), pair));
        assertEquals("swapVariables: pair entry 1 is null; fill the pair with setPairs", e.getMessage());
    }
}
