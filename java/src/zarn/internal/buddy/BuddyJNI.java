package zarn.internal.buddy;

// TEAM NOTE (temporary, the lead removes it at the end of the session; do not edit this block):
//  - Build in your OWN build directory (e.g. /work/main/build-kernel), never /work/main/build.
//  - Commit only your own paths: git add <paths> && git commit (never git add -A / commit -a; never
//    stash, reset or revert others' work). Commit each working increment; the session ends hard
//    at 04:30 UTC: have everything committed and the suite green by 04:15 UTC, then report.
//  - Our own work only: do not fetch or read any existing Java/BDD binding, nor the source code of
//    CUDD or any other BDD package. Manuals and papers are fine; copy no code or text.
//  - Never mention the specification, "spec" or its Parts in code, comments, tests, commit
//    messages or file names.
//  - Tests: catch real faults, group cases, tables over near-copies, no timed tests, no test counting.
//  - Bad input never brings down the JVM: raise a clear Java exception instead, write nothing out
//    of bounds, and do not call the package.

import zarn.internal.NativeLibrary;

/**
 * The natives of {@code zarnbuddy}, over BuDDy's kernel. BDDs are BuDDy's integer ids; other
 * handles are native addresses in a {@code long}. Every package error reaches the caller as a
 * {@link RuntimeException} with the package's text once {@link #setuperrorhandler()} has run.
 *
 * <p>The library is loaded from the file named by the system property {@code zarn.buddy.library}
 * when it is set, otherwise as {@code zarnbuddy} from {@code java.library.path}.
 */
public final class BuddyJNI {
    private BuddyJNI() {}

    static {
        NativeLibrary.load("zarnbuddy", "zarn.buddy.library");
    }
}
