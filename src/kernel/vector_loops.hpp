// KERNEL_VECTOR_LOOPS: marks the routines whose plain loops carry the kernel's sums. On x86-64
// each is built twice, for AVX2 and for the baseline, and the processor's best is taken when
// the program starts; the files that use it are built with -ffp-contract=off, so both versions
// round every sum alike and a result does not depend on the machine.
#pragma once

#if defined(__x86_64__) && defined(__GNUC__) && defined(__has_attribute)
#if __has_attribute(target_clones) && !defined(__SANITIZE_ADDRESS__) && !defined(__clang__)
#define KERNEL_VECTOR_LOOPS __attribute__((target_clones("avx2", "default")))
#endif
#endif
#ifndef KERNEL_VECTOR_LOOPS
#define KERNEL_VECTOR_LOOPS
#endif
