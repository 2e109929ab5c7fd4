package zarn.buddy;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.function.LongUnaryOperator;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import zarn.internal.buddy.BuddyJNI;
import zarn.test.NativeSupport;

/** The package's hooks, its default reports, and the default error hook ending the process. */
class HooksTest extends SmallKernelFixture {

    static LongUnaryOperator hook(String name) {
        return switch (name) {
            case "error" -> BuddyJNI::bdd_error_hook;
            case "gbc" -> BuddyJNI::bdd_gbc_hook;
            case "resize" -> BuddyJNI::bdd_resize_hook;
            case "reorder" -> BuddyJNI::bdd_reorder_hook;
            default -> BuddyJNI::bdd_file_hook;
        };
    }

    @ParameterizedTest
    @CsvSource({"error, int", "gbc, int_ptr", "reorder, int", "file, file_printer"})
    void eachHookReturnsTheOneInstalledBefore(String kind, String callback) {
        LongUnaryOperator set = hook(kind);
        long handler = NativeSupport.callback(callback);
        long before = set.applyAsLong(handler);
        assertEquals(handler, set.applyAsLong(0));
        assertEquals(0, set.applyAsLong(before));
        assertEquals(before, set.applyAsLong(before));
    }

    @Test
    void resizeHookReturnsTheHandlerItWasGiven() {
        long handler = NativeSupport.callback("int_int");
        assertEquals(handler, BuddyJNI.bdd_resize_hook(handler));
        assertEquals(0, BuddyJNI.bdd_resize_hook(0));
    }

    @Test
    void setupLeavesTheRelayAndNoCollectionHook() {
        assertEquals(0, BuddyJNI.bdd_gbc_hook(0));
        assertNotEquals(0, BuddyJNI.bdd_error_hook(0));
        BuddyJNI.setuperrorhandler();
    }

    @Test
    void installedHooksAreCalledByThePackage() {
        BuddyJNI.bdd_gbc_hook(NativeSupport.callback("int_ptr"));
        BuddyJNI.bdd_gbc();
        assertArrayEquals(new int[] {1, 0}, NativeSupport.recorded("int_ptr"));

        BuddyJNI.bdd_error_hook(NativeSupport.callback("int"));
        BuddyJNI.bdd_setvarnum(1);
        assertEquals(0, BuddyJNI.bdd_ithvar(4));  // the host's hook replaced the relay
        assertArrayEquals(new int[] {-2}, NativeSupport.recorded("int"));
    }

    @Test
    void defaultCollectionReportPrintsAfterTheCollectionOnly(@org.junit.jupiter.api.io.TempDir Path dir)
            throws IOException {
        long stat = NativeSupport.calloc(1, 64);
        try {
            Path out = dir.resolve("stdout.txt");
            int saved = NativeSupport.redirect(1, out.toString());
            try {
                BuddyJNI.bdd_default_gbchandler(1, stat);
                BuddyJNI.bdd_default_gbchandler(0, stat);
            } finally {
                NativeSupport.restore(1, saved);
            }
            String text = Files.readString(out, StandardCharsets.UTF_8);
            assertTrue(text.startsWith("Garbage collection #0: 0 nodes / 0 free"), text);
            assertEquals(1, text.split("\n").length, text);
        } finally {
            NativeSupport.free(stat);
        }
    }

    @Test
    void defaultCollectionReportRefusesTheNullRecord() {
        for (int pre : new int[] {0, 1}) {
            NullPointerException e =
                    assertThrows(NullPointerException.class, () -> BuddyJNI.bdd_default_gbchandler(pre, 0));
            assertEquals("Attempt to dereference null bddGbcStat", e.getMessage());
        }
    }

    @Test
    void packageDefaultErrorHookEndsTheProcess() throws Exception {
        ChildJvm.Outcome o = ChildJvm.run("default-hook");
        assertEquals(1, o.status(), o.stderr());
        assertEquals("BDD error: Unknown variable\n", o.stderr());
    }

    @Test
    void defaultErrorReportEndsTheProcess() throws Exception {
        ChildJvm.Outcome o = ChildJvm.run("default-errhandler");
        assertEquals(1, o.status(), o.stderr());
        assertEquals("BDD error: Value out of range\n", o.stderr());
    }
}
