package zarn.cudd;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static zarn.internal.cudd.CuddJNI.*;

import java.io.File;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.Test;

/**
 * A diagram over tens of thousands of levels, whose recursions need more stack than a Java thread
 * of 1 MB has: on such a thread the operation fails with CUDD_MEMORY_OUT and the JVM lives on; on
 * a thread with a larger stack it succeeds. Run in a child JVM started with -Xss1m.
 */
@EngineOnly
class DeepDiagramsTest {
    static final int LEVELS = 40000;

    @Test
    void recursionBeyondTheThreadsStackFailsCleanlyAndSucceedsOnALargerOne() throws Exception {
        List<String> command = new ArrayList<>();
        command.add(System.getProperty("java.home") + File.separator + "bin" + File.separator + "java");
        command.add("-Xss1m");
        command.add("-Xcheck:jni");
        for (String name : System.getProperties().stringPropertyNames()) {
            if (name.startsWith("zarn.") || name.equals("java.library.path")) command.add("-D" + name + "=" + System.getProperty(name));
        }
        // The test launcher may load the test and host classes apart from its own class path.
        List<String> path = new ArrayList<>(List.of(System.getProperty("java.class.path")));
        for (Class<?> c : List.of(Child.class, zarn.internal.cudd.CuddJNI.class)) {
            path.add(new File(c.getProtectionDomain().getCodeSource().getLocation().toURI()).getPath());
        }
        command.add("-cp");
        command.add(String.join(File.pathSeparator, path));
        command.add(Child.class.getName());
        Process p = new ProcessBuilder(command).redirectErrorStream(true).start();
        String out = new String(p.getInputStream().readAllBytes(), StandardCharsets.ISO_8859_1);
        assertEquals(true, p.waitFor(120, TimeUnit.SECONDS));
        assertEquals(0, p.exitValue(), out);
        assertEquals(String.join("\n",
                "chain of " + LEVELS + " nodes",
                "and on the main thread: failed, error " + get_CUDD_MEMORY_OUT(),
                "minterms: 1.0",
                "and on a thread of 256 MB: zero, error " + get_CUDD_NO_ERROR(),
                ""), out);
    }

    /** The child: f is the conjunction of every variable, g of the even ones; f and not g is zero. */
    static final class Child {
        public static void main(String[] args) throws Exception {
            long m = Cudd_Init(LEVELS, 0, get_CUDD_UNIQUE_SLOTS(), get_CUDD_CACHE_SLOTS(), 0);
            long f = Cudd_ReadOne(m);
            long g = Cudd_ReadOne(m);
            Cudd_Ref(f);
            Cudd_Ref(g);
            // Bottom up: each conjunction adds one node above the chain, a shallow call.
            for (int i = LEVELS - 1; i >= 0; i--) {
                long x = Cudd_bddIthVar(m, i);
                long t = Cudd_bddAnd(m, x, f);
                Cudd_Ref(t);
                Cudd_RecursiveDeref(m, f);
                f = t;
                if (i % 2 == 0) {
                    t = Cudd_bddAnd(m, x, g);
                    Cudd_Ref(t);
                    Cudd_RecursiveDeref(m, g);
                    g = t;
                }
            }
            System.out.println("chain of " + (Cudd_DagSize(f) - 1) + " nodes");
            long fNotG = f;
            long notG = g ^ 1;  // the complement of a handle
            System.out.println("and on the main thread: " + outcome(m, Cudd_bddAnd(m, fNotG, notG)));
            System.out.println("minterms: " + Cudd_CountMinterm(m, f, LEVELS));
            long[] result = new long[1];
            Thread large = new Thread(null, () -> result[0] = Cudd_bddAnd(m, fNotG, notG), "large stack", 256L << 20);
            large.start();
            large.join();
            System.out.println("and on a thread of 256 MB: " + outcome(m, result[0]));
            Cudd_RecursiveDeref(m, f);
            Cudd_RecursiveDeref(m, g);
            Cudd_Quit(m);
        }

        static String outcome(long m, long r) {
            String what = r == 0 ? "failed" : r == Cudd_ReadLogicZero(m) ? "zero" : "another node";
            String s = what + ", error " + Cudd_ReadErrorCode(m);
            Cudd_ClearErrorCode(m);
            return s;
        }
    }
}
