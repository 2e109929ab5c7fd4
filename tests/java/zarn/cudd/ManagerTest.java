package zarn.cudd;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static zarn.internal.cudd.CuddJNI.*;

import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;

/** Creating and releasing managers, and the variables they start with. */
class ManagerTest {

    @ParameterizedTest(name = "numVars {0} gives {1} variables")
    @CsvSource({"0, 0", "5, 5", "4294967296, 0", "4294967299, 3", "-4294967294, 2"})
    void initTakesTheLow32BitsOfTheVariableCount(long numVars, long expected) {
        long m = Cudd_Init(numVars, 0, get_CUDD_UNIQUE_SLOTS(), get_CUDD_CACHE_SLOTS(), 0);
        assertNotEquals(0, m);
        try {
            assertEquals(expected, ManagerFixture.countByNewVar(m));
        } finally {
            Cudd_Quit(m);
        }
    }

    @Test
    void initTakesTheLow32BitsOfTheZddCountAndTableSizes() {
        long high = 1L << 32;
        long m = Cudd_Init(0, high | 2, high | get_CUDD_UNIQUE_SLOTS(), high | get_CUDD_CACHE_SLOTS(), 0);
        assertNotEquals(0, m);
        try {
            long one = Cudd_ReadOne(m);
            assertEquals(one, Cudd_ReadZddOne(m, 2));
            assertNotEquals(one, Cudd_ReadZddOne(m, 1));
        } finally {
            Cudd_Quit(m);
        }
    }

    @Test
    void managersAreIndependent() {
        long a = Cudd_Init(1, 0, get_CUDD_UNIQUE_SLOTS(), get_CUDD_CACHE_SLOTS(), 0);
        long b = Cudd_Init(4, 0, get_CUDD_UNIQUE_SLOTS(), get_CUDD_CACHE_SLOTS(), 1L << 30);
        try {
            assertNotEquals(a, b);
            assertNotEquals(Cudd_ReadOne(a), Cudd_ReadOne(b));
            assertEquals(1, ManagerFixture.countByNewVar(a));
            assertEquals(4, ManagerFixture.countByNewVar(b));
        } finally {
            Cudd_Quit(a);
            Cudd_Quit(b);
        }
    }

    @Test
    void quitReleasesAManagerThatStillHoldsReferencedNodes() {
        long m = Cudd_Init(2, 0, get_CUDD_UNIQUE_SLOTS(), get_CUDD_CACHE_SLOTS(), 0);
        long f = Cudd_bddAnd(m, Cudd_bddIthVar(m, 0), Cudd_bddIthVar(m, 1));
        Cudd_Ref(f);
        Cudd_Quit(m);
    }
}
