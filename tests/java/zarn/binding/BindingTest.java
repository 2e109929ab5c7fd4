package zarn.binding;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertThrows;

import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import zarn.test.NativeSupport;

/** The binding routines every native relies on: exceptions, arrays, the type mapping, text. */
class BindingTest {

    @ParameterizedTest
    @CsvSource({
        "1, java.lang.OutOfMemoryError",
        "2, java.io.IOException",
        "3, java.lang.RuntimeException",
        "4, java.lang.IndexOutOfBoundsException",
        "5, java.lang.ArithmeticException",
        "6, java.lang.IllegalArgumentException",
        "7, java.lang.NullPointerException",
        "8, java.lang.UnknownError",
        "0, java.lang.UnknownError",
        "42, java.lang.UnknownError",
        "-1, java.lang.UnknownError",
    })
    void exceptionCodesRaiseTheirClass(int code, String className) throws Exception {
        Throwable t = assertThrows(Throwable.class, () -> NativeSupport.throwException(code, "boom"));
        assertEquals(Class.forName(className), t.getClass());
        assertEquals("boom", t.getMessage());
    }

    @Test
    void raisingReplacesAPendingException() {
        Throwable t = assertThrows(Throwable.class, () -> NativeSupport.throwTwice(7, 4, "second"));
        assertEquals(IndexOutOfBoundsException.class, t.getClass());
        assertEquals("second", t.getMessage());
    }

    @Test
    void nullArrayIsRefused() {
        NullPointerException e = assertThrows(NullPointerException.class, () -> NativeSupport.copyIn(null));
        assertEquals("null array", e.getMessage());
        assertEquals(0, NativeSupport.liveNativeCopies());
    }

    @Test
    void emptyArrayIsNoAllocationFailure() {
        assertEquals(0, NativeSupport.copyIn(new int[0]));
        assertEquals(0, NativeSupport.liveNativeCopies());
    }

    @Test
    void copyBackLeavesWhatTheNativeCopyHeld() {
        int[] written = {1, 2, 3};
        int[] read = {7, 8};
        NativeSupport.addToFirst(written, read, 10);
        assertArrayEquals(new int[] {11, 12, 13}, written);
        assertArrayEquals(new int[] {7, 8}, read);
        assertEquals(0, NativeSupport.liveNativeCopies());
    }

    @Test
    void secondArrayNullReleasesTheFirstUnchanged() {
        int[] first = {4, 5, 6};
        NullPointerException e =
                assertThrows(NullPointerException.class, () -> NativeSupport.addToFirst(first, null, 10));
        assertEquals("null array", e.getMessage());
        assertArrayEquals(new int[] {4, 5, 6}, first);
        assertEquals(0, NativeSupport.liveNativeCopies());
    }

    @ParameterizedTest
    @CsvSource({"5, 5", "4294967295, 4294967295", "4294967301, 5", "-1, 4294967295"})
    void unsignedIntTakesTheLow32BitsAndComesBackZeroExtended(long in, long out) {
        assertEquals(out, NativeSupport.passUnsigned(in));
    }

    @ParameterizedTest
    @CsvSource({"65537, 1", "-1, 65535", "65535, 65535", "0, 0"})
    void halfWordTakesTheLow16Bits(int in, int out) {
        assertEquals(out, NativeSupport.passHalfWord(in));
    }

    @Test
    void longAndUnsignedLongAndPointersKeepTheirValues() {
        assertEquals(-1, NativeSupport.passLong(-1));
        assertEquals(Integer.MIN_VALUE, NativeSupport.passLong(Integer.MIN_VALUE));
        assertEquals(4294967296L, NativeSupport.passUnsignedLong(4294967296L));
        assertEquals(0x7fff12345678L, NativeSupport.passPointer(0x7fff12345678L));
        assertEquals(0, NativeSupport.passPointer(0));
    }

    @Test
    void textCrossesBothWays() {
        assertEquals("héllo wörld", NativeSupport.echoText("héllo wörld"));
        assertEquals("", NativeSupport.echoText(""));
        assertNull(NativeSupport.echoText(null));
        assertEquals(1, NativeSupport.isNullText(null));
        assertEquals(0, NativeSupport.isNullText(""));
    }
}
