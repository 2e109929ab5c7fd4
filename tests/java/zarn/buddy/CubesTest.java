package zarn.buddy;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;

import java.util.Arrays;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;
import zarn.internal.buddy.BuddyJNI;
import zarn.test.NativeSupport;

/** Every cube of a BDD, one row of bdd_varnum entries per path to true. */
class CubesTest extends SmallKernelFixture {

    static int[] filled(int length) {
        int[] a = new int[length];
        Arrays.fill(a, 7);
        return a;
    }

    @Test
    void falseWritesNothingAndTrueOneFreeRow() {
        BuddyJNI.bdd_setvarnum(3);
        int[] none = filled(4);
        BuddyJNI.allCubes(0, none);
        assertArrayEquals(filled(4), none);
        int[] all = filled(4);
        BuddyJNI.allCubes(1, all);
        assertArrayEquals(new int[] {-1, -1, -1, 7}, all);
    }

    @ParameterizedTest
    @ValueSource(ints = {0, 1, 2})
    void aVariableFixesItsOwnEntryOnly(int v) {
        BuddyJNI.bdd_setvarnum(3);
        int[] pos = filled(3);
        BuddyJNI.allCubes(BuddyJNI.bdd_ithvar(v), pos);
        int[] neg = filled(3);
        BuddyJNI.allCubes(BuddyJNI.bdd_nithvar(v), neg);
        int[] expectPos = {-1, -1, -1};
        expectPos[v] = 1;
        int[] expectNeg = {-1, -1, -1};
        expectNeg[v] = 0;
        assertArrayEquals(expectPos, pos);
        assertArrayEquals(expectNeg, neg);
    }

    @Test
    void rowsComeInThePackagesOrder() {
        BuddyJNI.bdd_setvarnum(2);
        int or = BuddyJNI.bdd_addref(BuddyJNI.bdd_or(BuddyJNI.bdd_ithvar(0), BuddyJNI.bdd_ithvar(1)));
        int[] cubes = filled(5);
        BuddyJNI.allCubes(or, cubes);
        assertArrayEquals(new int[] {0, 1, 1, -1, 7}, cubes);
    }

    @Test
    void entriesFollowVariablesNotLevels() {
        BuddyJNI.bdd_setvarnum(2);
        BuddyJNI.bdd_setvarorder__SWIG_0(new int[] {1, 0});
        int f = BuddyJNI.bdd_addref(BuddyJNI.bdd_and(BuddyJNI.bdd_ithvar(0), BuddyJNI.bdd_nithvar(1)));
        int[] cubes = new int[2];
        BuddyJNI.allCubes(f, cubes);
        assertArrayEquals(new int[] {1, 0}, cubes);
    }

    @Test
    void tooShortArrayKeepsTheRowsThatFitAndNamesTheLengthNeeded() {
        BuddyJNI.bdd_setvarnum(2);
        int or = BuddyJNI.bdd_addref(BuddyJNI.bdd_or(BuddyJNI.bdd_ithvar(0), BuddyJNI.bdd_ithvar(1)));
        int[] cubes = filled(3);
        IndexOutOfBoundsException e = assertThrows(IndexOutOfBoundsException.class, () -> BuddyJNI.allCubes(or, cubes));
        assertEquals("allCubes: the cubes need 4 entries, the array has 3", e.getMessage());
        assertArrayEquals(new int[] {0, 1, 7}, cubes);
        int[] empty = new int[0];
        e = assertThrows(IndexOutOfBoundsException.class, () -> BuddyJNI.allCubes(1, empty));
        assertEquals("allCubes: the cubes need 2 entries, the array has 0", e.getMessage());
    }

    @Test
    void nullArrayIsRefusedBeforeThePackage() {
        NullPointerException e = assertThrows(NullPointerException.class, () -> BuddyJNI.allCubes(1, null));
        assertEquals("null array", e.getMessage());
        assertEquals(0, NativeSupport.liveNativeCopies());
    }

    @Test
    void unknownBddRaisesThePackageErrorAndLeavesTheArray() {
        BuddyJNI.bdd_setvarnum(2);
        int[] cubes = filled(4);
        RuntimeException e = assertThrows(RuntimeException.class, () -> BuddyJNI.allCubes(777, cubes));
        assertEquals("Unknown BDD - was not in node table", e.getMessage());
        assertArrayEquals(filled(4), cubes);
    }

    @Test
    void aPendingMessageWinsOverAShortArray() {
        BuddyJNI.bdd_setvarnum(2);
        assertThrows(RuntimeException.class, () -> BuddyJNI.set_bdd_errno("pending"));
        int[] cubes = new int[1];
        RuntimeException e = assertThrows(RuntimeException.class, () -> BuddyJNI.allCubes(1, cubes));
        assertEquals(RuntimeException.class, e.getClass());
        assertEquals("pending", e.getMessage());
    }

    @Test
    void manyCubesFillTheirRows() {
        int n = 10;
        BuddyJNI.bdd_setvarnum(n);
        int x = 0;
        for (int v = 0; v < n; v++) {
            x = BuddyJNI.bdd_addref(BuddyJNI.bdd_xor(x, BuddyJNI.bdd_ithvar(v)));
        }
        int rows = 1 << (n - 1);
        int[] cubes = new int[rows * n];
        BuddyJNI.allCubes(x, cubes);
        for (int row = 0; row < rows; row++) {
            int ones = 0;
            for (int v = 0; v < n; v++) {
                int value = cubes[row * n + v];
                assertEquals(value, value & 1, "row " + row);
                ones += value;
            }
            assertEquals(1, ones % 2, "row " + row);
        }
    }
}
