package zarn.buddy;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static zarn.internal.buddy.BuddyJNI.*;

import java.io.IOException;
import java.io.UncheckedIOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.function.Executable;
import zarn.test.NativeSupport;

/**
 * A running kernel with the error relay and {@link #variables()} variables for each test, stopped
 * and with no message pending afterwards; helpers to build and compare BDDs and to capture output.
 */
abstract class KernelFixture {

    /** How many variables each test starts with (0: none declared). */
    int variables() {
        return 6;
    }

    /** The node table and operator cache sizes the kernel starts with. */
    int nodeTableSize() {
        return 10000;
    }

    int cacheSize() {
        return 1000;
    }

    @BeforeEach
    void startKernel() {
        NativeSupport.resetCallbacks();
        assertEquals(0, bdd_init(nodeTableSize(), cacheSize()));
        setuperrorhandler();
        if (variables() > 0) bdd_setvarnum(variables());
    }

    @AfterEach
    void stopKernel() {
        set_bdd_errno(null);  // a message left pending by the test would be raised by bdd_done
        bdd_done();
        set_bdd_errno(null);
        NativeSupport.resetCallbacks();
    }

    static int v(int i) {
        return bdd_ithvar(i);
    }

    static int nv(int i) {
        return bdd_nithvar(i);
    }

    /** The conjunction of the variables, a variable set. */
    static int set(int... vars) {
        int s = bdd_true();
        for (int i = vars.length - 1; i >= 0; i--) s = bdd_and(v(vars[i]), s);
        return s;
    }

    /** The cube fixing variable i to the bit i of bits, over the first n variables. */
    static int minterm(int bits, int n) {
        int c = bdd_true();
        for (int i = n - 1; i >= 0; i--) c = bdd_and(((bits >> i) & 1) != 0 ? v(i) : nv(i), c);
        return c;
    }

    /** The truth table of f over the first n variables: bit a is f at the assignment a. */
    static int truthTable(int f, int n) {
        int table = 0;
        for (int a = 0; a < (1 << n); a++) {
            if (bdd_restrict(f, minterm(a, n)) == bdd_true()) table |= 1 << a;
        }
        return table;
    }

    /** Raises the package's error with the text: a RuntimeException, left pending for stopKernel. */
    static void assertPackageError(String text, Executable call) {
        RuntimeException e = assertThrows(RuntimeException.class, call);
        assertEquals(RuntimeException.class, e.getClass());
        assertEquals(text, e.getMessage());
    }

    /** Clears the pending message so that the test can go on. */
    static void clearError() {
        set_bdd_errno(null);
    }

    static Path work() {
        Path dir = Path.of(System.getProperty("zarn.test.work"));
        try {
            return Files.createDirectories(dir);
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
    }

    /** What the call writes on the process's standard output (file descriptor 1). */
    static String stdout(Runnable call) {
        Path file = work().resolve("stdout-" + ProcessHandle.current().pid() + ".txt");
        int saved = NativeSupport.redirect(1, file.toString());
        try {
            call.run();
        } finally {
            NativeSupport.fflush(NativeSupport.stdoutStream());
            NativeSupport.restore(1, saved);
        }
        return read(file);
    }

    /** What the call writes on a stream opened on a fresh file for it. */
    static String stream(java.util.function.LongConsumer call) {
        Path file = work().resolve("stream-" + ProcessHandle.current().pid() + ".txt");
        long f = NativeSupport.fopen(file.toString(), "w");
        try {
            call.accept(f);
        } finally {
            NativeSupport.fclose(f);
        }
        return read(file);
    }

    static String read(Path file) {
        try {
            return Files.readString(file, StandardCharsets.ISO_8859_1);
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
    }
}
