package zarn.buddy;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static zarn.internal.buddy.BuddyJNI.*;

import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import zarn.test.NativeSupport;

/** Variable sets and cubes: support, makeset from Java or native arrays, scanset, buildcube. */
class SetsTest extends KernelFixture {

    @Test
    void makesetIsTheConjunctionOfTheVariables() {
        int[] vars = {4, 0, 2};
        assertEquals(bdd_and(v(0), bdd_and(v(2), v(4))), bdd_makeset__SWIG_0(vars, 3));
        assertArrayEquals(new int[] {4, 0, 2}, vars);
        assertEquals(bdd_and(v(4), v(0)), bdd_makeset__SWIG_0(vars, 2));
    }

    @Test
    void makesetOfNothingIsTrue() {
        assertEquals(bdd_true(), bdd_makeset__SWIG_0(new int[0], 0));
        assertEquals(bdd_true(), bdd_makeset__SWIG_0(new int[] {3}, 0));
    }

    @ParameterizedTest
    @CsvSource({"0, 1", "2, 3", "3, 10"})
    void makesetRefusesAVarnumBeyondTheArray(int length, int varnum) {
        int[] vars = new int[length];
        for (int i = 0; i < length; i++) vars[i] = i + 1;
        int[] before = vars.clone();
        IndexOutOfBoundsException e =
                assertThrows(IndexOutOfBoundsException.class, () -> bdd_makeset__SWIG_0(vars, varnum));
        assertEquals("varnum " + varnum + " exceeds the array length " + length, e.getMessage());
        assertArrayEquals(before, vars);
        assertEquals(v(0), bdd_not(nv(0)));  // nothing pending: the package was not reached
    }

    @Test
    void makesetRefusesANullArray() {
        NullPointerException e = assertThrows(NullPointerException.class, () -> bdd_makeset__SWIG_0(null, 0));
        assertEquals("null array", e.getMessage());
    }

    @Test
    void makesetWithAnUnknownVariableRaisesAndLeavesTheArray() {
        int[] vars = {1, 60};
        assertPackageError("Unknown variable", () -> bdd_makeset__SWIG_0(vars, 2));
        assertArrayEquals(new int[] {1, 60}, vars);
    }

    @Test
    void makesetFromNativeMemory() {
        long vars = NativeSupport.intArray(new int[] {5, 1});
        try {
            assertEquals(set(1, 5), bdd_makeset__SWIG_1(vars, 2));
        } finally {
            NativeSupport.free(vars);
        }
    }

    @Test
    void supportIsTheSetOfVariablesTheFunctionDependsOn() {
        assertEquals(set(0, 3, 4), bdd_support(bdd_or(bdd_and(v(0), v(3)), bdd_xor(v(4), v(0)))));
        assertEquals(bdd_true(), bdd_support(bdd_false()));
        assertEquals(bdd_true(), bdd_support(bdd_true()));
        assertPackageError("Unknown BDD - was not in node table", () -> bdd_support(7000));
    }

    @Test
    void supportWorksInEveryKernel() {
        for (int round = 0; round < 3; round++) {
            assertEquals(set(1, 2), bdd_support(bdd_and(v(1), v(2))));
            bdd_done();
            bdd_init(1000, 100);
            setuperrorhandler();
            bdd_setvarnum(variables() - round);
        }
        assertEquals(bdd_true(), bdd_support(bdd_false()));
    }

    @Test
    void scansetReadsTheVariablesBack() {
        long cell = NativeSupport.calloc(1, NativeSupport.pointerSize());
        long count = NativeSupport.calloc(1, 4);
        try {
            assertEquals(0, bdd_scanset(set(1, 2, 5), cell, count));
            long array = NativeSupport.getPointer(cell);
            assertArrayEquals(new int[] {1, 2, 5}, NativeSupport.readInts(array, NativeSupport.getInt(count)));
            NativeSupport.free(array);

            assertEquals(0, bdd_scanset(bdd_true(), cell, count));
            assertEquals(0, NativeSupport.getPointer(cell));
            assertEquals(0, NativeSupport.getInt(count));
        } finally {
            NativeSupport.free(cell);
            NativeSupport.free(count);
        }
    }

    @Test
    void buildcubePutsTheLowestBitOnTheLastEntry() {
        long bdds = NativeSupport.intArray(new int[] {v(0), v(1)});
        long indices = NativeSupport.intArray(new int[] {3, 4, 5});
        try {
            assertEquals(bdd_and(nv(0), v(1)), bdd_buildcube(1, 2, bdds));
            assertEquals(bdd_and(v(0), nv(1)), bdd_buildcube(2, 2, bdds));
            assertEquals(bdd_and(v(3), bdd_and(nv(4), v(5))), bdd_ibuildcube(5, 3, indices));
            assertEquals(bdd_and(nv(4), v(5)), bdd_ibuildcube(5, 2, indices + 4));
        } finally {
            NativeSupport.free(bdds);
            NativeSupport.free(indices);
        }
    }
}
