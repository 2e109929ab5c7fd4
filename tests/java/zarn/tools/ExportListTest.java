package zarn.tools;

import static org.junit.jupiter.api.Assertions.assertEquals;

import java.lang.reflect.Method;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;

/** Export names: JNI short names, and the decorated names of 32-bit Windows. */
class ExportListTest {

    /** Natives with the signatures of the host classes, declared here and never called. */
    @SuppressWarnings("unused")
    static final class Samples {
        static native long Cudd_Init(long numVars, long numVarsZ, long numSlots, long cacheSize, long maxMemory);
        static native void Cudd_SetMaxMemory(long manager, int limit);
        static native long Cudd_addConst(long manager, double value);
        static native int Cudd_StdPreReordHook(long manager, String str, long data);
        static native int bdd_and(int l, int r);
        static native long Cudd_CubeArrayToBdd__SWIG_0(long manager, int[] array);
    }

    @ParameterizedTest
    @CsvSource({"Cudd_Init, 48", "Cudd_SetMaxMemory, 20", "Cudd_addConst, 24", "Cudd_StdPreReordHook, 28",
        "bdd_and, 16", "Cudd_CubeArrayToBdd__SWIG_0, 20"})
    void decoratedNamesCountArgumentBytes(String method, int bytes) {
        Method m = ExportList.natives(Samples.class).stream()
                .filter(x -> x.getName().equals(method)).findFirst().orElseThrow();
        assertEquals(ExportList.shortName(m) + "@" + bytes, ExportList.decoratedName(m));
    }

    @Test
    void shortNamesEscapeUnderscores() {
        assertEquals("zarn_internal_cudd_CuddJNI", ExportList.mangle("zarn.internal.cudd.CuddJNI"));
        assertEquals("Cudd_1CubeArrayToBdd_1_1SWIG_10", ExportList.mangle("Cudd_CubeArrayToBdd__SWIG_0"));
        assertEquals("get_1CUDD_1VERSION", ExportList.mangle("get_CUDD_VERSION"));
        assertEquals("bdd_1and", ExportList.mangle("bdd_and"));
    }
}
