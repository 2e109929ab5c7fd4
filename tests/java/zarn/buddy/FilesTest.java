package zarn.buddy;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static zarn.internal.buddy.BuddyJNI.*;

import java.nio.file.Files;
import java.nio.file.Path;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import zarn.test.NativeSupport;

/** Saving BDDs and loading them back, through streams and named files. */
class FilesTest extends KernelFixture {

    long root;

    @BeforeEach
    void rootCell() {
        root = NativeSupport.calloc(1, 4);
    }

    @AfterEach
    void freeRootCell() {
        NativeSupport.free(root);
    }

    static int f() {
        return bdd_or(bdd_and(v(0), v(3)), bdd_xor(v(1), v(5)));
    }

    static Path file(String name) throws Exception {
        Path p = work().resolve(name);
        Files.deleteIfExists(p);
        return p;
    }

    @Test
    void aNamedFileRoundTripGivesTheSameFunction() throws Exception {
        String name = file("round-trip.bdd").toString();
        int f = f();
        assertEquals(0, bdd_fnsave(name, f));
        assertEquals(0, bdd_fnload(name, root));
        assertEquals(f, NativeSupport.getInt(root));
    }

    @Test
    void aStreamRoundTripSurvivesARestartOfTheKernel() throws Exception {
        String name = file("stream.bdd").toString();
        long out = NativeSupport.fopen(name, "w");
        assertEquals(0, bdd_save(out, f()));
        NativeSupport.fclose(out);

        bdd_done();
        bdd_init(1000, 100);
        setuperrorhandler();
        bdd_setvarnum(variables());
        long in = NativeSupport.fopen(name, "r");
        try {
            assertEquals(0, bdd_load(in, root));
        } finally {
            NativeSupport.fclose(in);
        }
        assertEquals(f(), NativeSupport.getInt(root));
    }

    @Test
    void constantsRoundTrip() throws Exception {
        String name = file("constant.bdd").toString();
        for (int c : new int[] {bdd_false(), bdd_true()}) {
            assertEquals(0, bdd_fnsave(name, c));
            NativeSupport.putInt(root, 99);
            assertEquals(0, bdd_fnload(name, root));
            assertEquals(c, NativeSupport.getInt(root));
        }
    }

    @Test
    void savingIntoAMissingDirectoryIsAFileError() {
        String name = work().resolve("no-such-directory").resolve("f.bdd").toString();
        assertPackageError("File operation failed", () -> bdd_fnsave(name, f()));
    }

    @Test
    void loadingAMissingFileIsAFileErrorAndLeavesTheCell() throws Exception {
        String name = file("missing.bdd").toString();
        NativeSupport.putInt(root, 12345);
        assertPackageError("File operation failed", () -> bdd_fnload(name, root));
        assertEquals(12345, NativeSupport.getInt(root));
    }

    @Test
    void loadingAFileInAnotherFormatIsAFormatError() throws Exception {
        Path p = file("not-a-bdd.txt");
        Files.writeString(p, "digraph G { }\n");
        assertPackageError("Incorrect file format", () -> bdd_fnload(p.toString(), root));
    }

    @Test
    void aNullFileNameIsRefused() {
        for (NullPointerException e : new NullPointerException[] {
            assertThrows(NullPointerException.class, () -> bdd_fnsave(null, f())),
            assertThrows(NullPointerException.class, () -> bdd_fnload(null, root)),
        }) {
            assertEquals("null file name", e.getMessage());
        }
    }

    @Test
    void aNullStreamIsRefused() {
        assertEquals("Attempt to dereference null stream", assertThrows(NullPointerException.class, () -> bdd_save(0, f())).getMessage());
        assertEquals("Attempt to dereference null stream", assertThrows(NullPointerException.class, () -> bdd_load(0, root)).getMessage());
    }
}
