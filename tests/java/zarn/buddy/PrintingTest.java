package zarn.buddy;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static zarn.internal.buddy.BuddyJNI.*;

import java.nio.file.Files;
import java.nio.file.Path;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/** Printing to standard output, to streams and to named files; refused null streams and names. */
class PrintingTest extends KernelFixture {

    static int f() {
        return bdd_and(v(0), nv(2));
    }

    @Test
    void printsetListsTheAssignmentsOnStandardOutputAndOnAStream() {
        String out = stdout(() -> bdd_printset(f()));
        assertEquals("<0:1, 2:0>", out.strip());
        assertEquals(out, stream(file -> bdd_fprintset(file, f())));
        assertEquals("F", stdout(() -> bdd_printset(bdd_false())).strip());
        assertEquals("T", stdout(() -> bdd_printset(bdd_true())).strip());
    }

    @Test
    void printdotWritesAGraphOnStandardOutputOnAStreamAndToAFile() throws Exception {
        String out = stdout(() -> bdd_printdot(f()));
        assertTrue(out.startsWith("digraph G {"), out);
        assertEquals(out, stream(file -> bdd_fprintdot(file, f())));
        Path file = work().resolve("printing.dot");
        Files.deleteIfExists(file);
        assertEquals(0, bdd_fnprintdot(file.toString(), f()));
        assertEquals(out, read(file));
    }

    @Test
    void printtableAndPrintallListNodeTableEntries() {
        String table = stdout(() -> bdd_printtable(f()));
        assertTrue(table.startsWith("ROOT: " + f()), table);
        assertEquals(table, stream(file -> bdd_fprinttable(file, f())));
        String all = stdout(() -> bdd_printall());
        assertTrue(all.lines().count() >= bdd_varnum(), all);
        assertEquals(all, stream(file -> bdd_fprintall(file)));
    }

    @Test
    void fnprintdotIntoAMissingDirectoryIsAFileError() {
        String name = work().resolve("no-such-directory").resolve("f.dot").toString();
        assertPackageError("File operation failed", () -> bdd_fnprintdot(name, f()));
    }

    @Test
    void aNullFileNameIsRefused() {
        NullPointerException e = assertThrows(NullPointerException.class, () -> bdd_fnprintdot(null, f()));
        assertEquals("null file name", e.getMessage());
    }

    @ParameterizedTest
    @ValueSource(strings = {"fprintall", "fprinttable", "fprintset", "fprintdot", "fprintorder", "fdd_fprintset"})
    void aNullStreamIsRefused(String natives) {
        int r = f();
        NullPointerException e = assertThrows(NullPointerException.class, () -> {
            switch (natives) {
                case "fprintall" -> bdd_fprintall(0);
                case "fprinttable" -> bdd_fprinttable(0, r);
                case "fprintset" -> bdd_fprintset(0, r);
                case "fprintdot" -> bdd_fprintdot(0, r);
                case "fprintorder" -> bdd_fprintorder(0);
                default -> fdd_fprintset(0, r);
            }
        });
        assertEquals("Attempt to dereference null stream", e.getMessage());
    }
}
