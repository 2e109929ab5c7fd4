package zarn.buddy;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.function.IntUnaryOperator;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import zarn.internal.buddy.BuddyJNI;
import zarn.test.NativeSupport;

/** The kernel's limits, counters, version and statistics. */
class ConfigurationTest extends SmallKernelFixture {

    static IntUnaryOperator setting(String name) {
        return switch (name) {
            case "maxnodenum" -> BuddyJNI::bdd_setmaxnodenum;
            case "maxincrease" -> BuddyJNI::bdd_setmaxincrease;
            case "minfreenodes" -> BuddyJNI::bdd_setminfreenodes;
            default -> BuddyJNI::bdd_setcacheratio;
        };
    }

    @AfterEach
    void restoreMinFreeNodes() {
        BuddyJNI.bdd_setminfreenodes(20);  // the package keeps this one from kernel to kernel
    }

    @ParameterizedTest
    @CsvSource({
        "maxnodenum, 5000, 0",
        "maxnodenum, 0, 0",
        "maxincrease, 100, 50000",
        "maxincrease, 0, 50000",
        "minfreenodes, 30, 20",
        "minfreenodes, 0, 20",
        "minfreenodes, 100, 20",
        "cacheratio, 4, 0",
    })
    void settingsReturnWhatTheyReplaced(String name, int value, int initial) {
        IntUnaryOperator set = setting(name);
        assertEquals(initial, set.applyAsInt(value));
        int other = name.equals("maxnodenum") ? 20000 : 7;
        assertEquals(value, set.applyAsInt(other));
        assertEquals(other, set.applyAsInt(value));
    }

    @ParameterizedTest
    @CsvSource({
        "maxnodenum, 10, Cannot allocate fewer nodes than already in use, 0",
        "maxnodenum, -5, Cannot allocate fewer nodes than already in use, 0",
        "minfreenodes, 101, Value out of range, 20",
        "minfreenodes, -1, Value out of range, 20",
        "maxincrease, -1, Bad size argument, 50000",
        "cacheratio, 0, Value out of range, 0",
        "cacheratio, -2, Value out of range, 0",
    })
    void rejectedValuesRaiseAndLeaveTheSetting(String name, int value, String text, int kept) {
        IntUnaryOperator set = setting(name);
        RuntimeException e = assertThrows(RuntimeException.class, () -> set.applyAsInt(value));
        assertEquals(text, e.getMessage());
        BuddyJNI.set_bdd_errno(null);
        int valid = name.equals("maxnodenum") ? 0 : 3;
        assertEquals(kept, set.applyAsInt(valid));
    }

    @Test
    void cacheRatioThatEmptiesTheCacheIsRefused() {
        int nodes = BuddyJNI.bdd_getallocnum();
        IllegalArgumentException e =
                assertThrows(IllegalArgumentException.class, () -> BuddyJNI.bdd_setcacheratio(nodes));
        assertTrue(e.getMessage().startsWith("bdd_setcacheratio:"), e.getMessage());
        assertEquals(0, BuddyJNI.bdd_setcacheratio(nodes / 2));
        BuddyJNI.bdd_setvarnum(6);
        int x = 0;
        for (int v = 0; v < 6; v++) x = BuddyJNI.bdd_xor(x, BuddyJNI.bdd_ithvar(v));
        assertEquals(0, BuddyJNI.bdd_var(x));
    }

    @Test
    void cacheRatioOnAStoppedKernelChangesNothing() {
        BuddyJNI.bdd_done();
        assertEquals(0, BuddyJNI.bdd_setcacheratio(1000000));
        assertEquals(0, BuddyJNI.bdd_getnodenum());
    }

    @Test
    void countersFollowTheTable() {
        BuddyJNI.bdd_setvarnum(3);
        int alloc = BuddyJNI.bdd_getallocnum();
        assertTrue(alloc >= 1000, "alloc " + alloc);
        int before = BuddyJNI.bdd_getnodenum();
        BuddyJNI.bdd_addref(BuddyJNI.bdd_and(BuddyJNI.bdd_ithvar(0), BuddyJNI.bdd_ithvar(2)));
        assertTrue(BuddyJNI.bdd_getnodenum() > before);
        assertTrue(BuddyJNI.bdd_getnodenum() <= alloc);
    }

    @Test
    void versionComesFromThePackage() {
        int num = BuddyJNI.bdd_versionnum();
        assertEquals(24, num);
        assertEquals("BuDDy -  release " + num / 10 + "." + num % 10, BuddyJNI.bdd_versionstr());
    }

    @Test
    void statsFillTheRecord() {
        BuddyJNI.bdd_setvarnum(5);
        BuddyJNI.bdd_setmaxnodenum(20000);
        long stat = BuddyJNI.new_bddStat();
        try {
            BuddyJNI.bdd_stats(stat);
            assertEquals(5, BuddyJNI.get_bddStat_varnum(stat));
            assertEquals(BuddyJNI.bdd_getallocnum(), BuddyJNI.get_bddStat_nodenum(stat));
            assertEquals(20000, BuddyJNI.get_bddStat_maxnodenum(stat));
            assertEquals(BuddyJNI.bdd_getallocnum() - BuddyJNI.bdd_getnodenum(), BuddyJNI.get_bddStat_freenodes(stat));
            assertEquals(20, BuddyJNI.get_bddStat_minfreenodes(stat));
            assertEquals(100, BuddyJNI.get_bddStat_cachesize(stat));
            assertTrue(BuddyJNI.get_bddStat_produced(stat) >= 10);
            BuddyJNI.bdd_gbc();
            BuddyJNI.bdd_stats(stat);
            assertEquals(1, BuddyJNI.get_bddStat_gbcnum(stat));
        } finally {
            BuddyJNI.delete_bddStat(stat);
        }
    }

    @Test
    void cacheStatsReportWhatTheBuildCounts() {
        long stat = BuddyJNI.new_bddCacheStat();
        try {
            BuddyJNI.set_bddCacheStat_opHit(stat, 99);
            BuddyJNI.bdd_setvarnum(2);
            BuddyJNI.bdd_and(BuddyJNI.bdd_ithvar(0), BuddyJNI.bdd_ithvar(1));
            BuddyJNI.bdd_cachestats(stat);
            assertEquals(0, BuddyJNI.get_bddCacheStat_opHit(stat));  // this build counts nothing
            assertEquals(0, BuddyJNI.get_bddCacheStat_uniqueAccess(stat));
        } finally {
            BuddyJNI.delete_bddCacheStat(stat);
        }
    }

    @Test
    void nullRecordsAndStreamsAreRefused() {
        String[][] cases = {{"bddStat", "stats"}, {"bddCacheStat", "cachestats"}, {"stream", "fprintstat"}};
        for (String[] c : cases) {
            NullPointerException e = assertThrows(NullPointerException.class, () -> {
                switch (c[1]) {
                    case "stats" -> BuddyJNI.bdd_stats(0);
                    case "cachestats" -> BuddyJNI.bdd_cachestats(0);
                    default -> BuddyJNI.bdd_fprintstat(0);
                }
            });
            assertEquals("Attempt to dereference null " + c[0], e.getMessage());
        }
    }

    static final String REPORT = String.join("\n",
            "",
            "Cache statistics",
            "----------------",
            "Unique Access:  0",
            "Unique Chain:   0",
            "Unique Hit:     0",
            "Unique Miss:    0",
            "=> Hit rate =   0.00",
            "Operator Hits:  0",
            "Operator Miss:  0",
            "=> Hit rate =   0.00",
            "Swap count =    0",
            "");

    @Test
    void statisticsReportGoesToTheStreamOrStandardOutput(@TempDir Path dir) throws IOException {
        Path file = dir.resolve("stat.txt");
        long stream = NativeSupport.fopen(file.toString(), "w");
        BuddyJNI.bdd_fprintstat(stream);
        NativeSupport.fclose(stream);
        assertEquals(REPORT, Files.readString(file, StandardCharsets.UTF_8));

        Path out = dir.resolve("stdout.txt");
        int saved = NativeSupport.redirect(1, out.toString());
        try {
            BuddyJNI.bdd_printstat();
        } finally {
            NativeSupport.restore(1, saved);
        }
        assertEquals(REPORT, Files.readString(out, StandardCharsets.UTF_8));
    }
}
