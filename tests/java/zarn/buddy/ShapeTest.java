package zarn.buddy;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;
import zarn.internal.buddy.BuddyJNI;
import zarn.test.NativeSupport;

/** The number of distinct nodes of a BDD on each level, and the missing bdd_varlevel. */
class ShapeTest extends SmallKernelFixture {

    int var(int v) {
        return BuddyJNI.bdd_ithvar(v);
    }

    @Test
    void conjunctionAndExclusiveOrOfTwoVariables() {
        BuddyJNI.bdd_setvarnum(2);
        int and = BuddyJNI.bdd_addref(BuddyJNI.bdd_and(var(0), var(1)));
        int xor = BuddyJNI.bdd_addref(BuddyJNI.bdd_xor(var(0), var(1)));
        int[] counts = new int[2];
        BuddyJNI.getShape(and, counts);
        assertArrayEquals(new int[] {1, 1}, counts);
        counts = new int[2];
        BuddyJNI.getShape(xor, counts);
        assertArrayEquals(new int[] {1, 2}, counts);
    }

    @Test
    void aSecondWalkAddsTheSameCountsAgain() {
        BuddyJNI.bdd_setvarnum(3);
        int f = BuddyJNI.bdd_addref(BuddyJNI.bdd_or(BuddyJNI.bdd_xor(var(0), var(2)), var(1)));
        int[] counts = new int[3];
        BuddyJNI.getShape(f, counts);
        int[] once = counts.clone();
        BuddyJNI.getShape(f, counts);
        for (int k = 0; k < 3; k++) {
            assertEquals(2 * once[k], counts[k]);
        }
        assertEquals(BuddyJNI.bdd_nodecount(f), once[0] + once[1] + once[2]);
    }

    @Test
    void sharedNodesCountOnceAndLevelsFollowTheOrder() {
        BuddyJNI.bdd_setvarnum(3);
        BuddyJNI.bdd_setvarorder__SWIG_0(new int[] {2, 0, 1});
        int f = BuddyJNI.bdd_addref(BuddyJNI.bdd_and(var(2), BuddyJNI.bdd_xor(var(0), var(1))));
        int[] counts = new int[4];
        BuddyJNI.getShape(f, counts);
        assertArrayEquals(new int[] {1, 1, 2, 0}, counts);
    }

    @ParameterizedTest
    @ValueSource(ints = {0, 1, 5000, -3, 999})
    void constantsAndNonNodesCountNothingAndRaiseNothing(int r) {
        BuddyJNI.bdd_setvarnum(2);
        int[] counts = {4, 5};
        BuddyJNI.getShape(r, counts);
        assertArrayEquals(new int[] {4, 5}, counts);
        assertEquals(2, BuddyJNI.bdd_varnum());  // nothing pending
    }

    @Test
    void shortArrayIsRefusedUnchanged() {
        BuddyJNI.bdd_setvarnum(3);
        int f = BuddyJNI.bdd_addref(BuddyJNI.bdd_and(var(0), var(2)));
        int[] counts = {9, 9};
        IndexOutOfBoundsException e = assertThrows(IndexOutOfBoundsException.class, () -> BuddyJNI.getShape(f, counts));
        assertEquals("getShape: the array has 2 entries, bdd_varnum is 3", e.getMessage());
        assertArrayEquals(new int[] {9, 9}, counts);
        NullPointerException n = assertThrows(NullPointerException.class, () -> BuddyJNI.getShape(f, null));
        assertEquals("null array", n.getMessage());
        assertEquals(0, NativeSupport.liveNativeCopies());
    }

    @Test
    void walkLeavesThePackageUsable() {
        BuddyJNI.bdd_setvarnum(4);
        int f = BuddyJNI.bdd_addref(BuddyJNI.bdd_or(BuddyJNI.bdd_and(var(0), var(3)), var(1)));
        int[] counts = new int[4];
        BuddyJNI.getShape(f, counts);
        assertArrayEquals(new int[] {1, 2, 0, 1}, counts);
        assertEquals(4, BuddyJNI.bdd_nodecount(f));
        RuntimeException e = assertThrows(RuntimeException.class, () -> BuddyJNI.bdd_var(1));
        assertEquals("Unknown BDD - was not in node table", e.getMessage());  // the relay is back
    }

    @Test
    void deepBddsDoNotExhaustTheStack() {
        int n = 20000;
        BuddyJNI.bdd_setvarnum(n);
        int cube = 1;
        for (int v = n - 1; v >= 0; v--) {
            int next = BuddyJNI.bdd_addref(BuddyJNI.bdd_and(BuddyJNI.bdd_nithvar(v), cube));
            BuddyJNI.bdd_delref(cube);
            cube = next;
        }
        int[] counts = new int[n];
        BuddyJNI.getShape(cube, counts);
        for (int k = 0; k < n; k++) {
            assertEquals(1, counts[k], "level " + k);
        }
    }

    @Test
    void varlevelIsReportedMissing(@TempDir Path dir) throws IOException {
        Path err = dir.resolve("stderr.txt");
        int saved = NativeSupport.redirect(2, err.toString());
        UnsupportedOperationException e;
        try {
            e = assertThrows(UnsupportedOperationException.class, () -> BuddyJNI.bdd_varlevel(0));
        } finally {
            NativeSupport.restore(2, saved);
        }
        assertEquals("missing function bdd_varlevel called", e.getMessage());
        byte[] written = Files.readAllBytes(err);
        assertEquals(37, written.length);
        assertEquals("missing function bdd_varlevel called\n", new String(written, StandardCharsets.US_ASCII));
        assertTrue(BuddyJNI.bdd_isrunning() != 0);
    }
}
