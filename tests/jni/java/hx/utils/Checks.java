package hx.utils;

// The round trips' checks: each failed one is printed, and finish() exits
// with 1 after any.
final class Checks {
    private static int failures = 0;

    static void expect(String what, Object expected, Object actual) {
        if (!expected.equals(actual)) {
            failures++;
            System.err.println("FAILED " + what + "\n  expected: " + expected + "\n  actual:   " + actual);
        }
    }

    static void finish(String passed) {
        if (failures > 0) {
            System.err.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println(passed);
    }
}
