/* SPDX-License-Identifier: MIT */
// The usual heap faults of a program, each with what the real allocator
// must do about it, one case a line: the case's name, the scenario that
// heap_misuse.c runs for it, and the outcome. SURVIVES: the program goes on,
// and every block handed out after the fault lies apart from every live
// block, whose every byte keeps its pattern (heap_misuse.c checks them and
// exits 3 otherwise). ABORTS(text): the program ends with SIGABRT after
// "minnow: " text " 0x..." on standard error, the address being the one the
// scenario printed just before the faulty call (or, where the text names no
// pointer of the program's, any address).
#pragma once

// clang-format off
#define HEAP_MISUSE_CASES(CASE)                                                                              \
  /* One byte too many: a string's NUL past a block, into a free neighbour. */                               \
  CASE(StringOfSixteenIntoSixteenBytesBesideAFreedBlock,   string_past_small(16),        SURVIVES)           \
  CASE(StringOfEveryExactSmallSizeBesideAFreedBlock,       string_past_every_small(),    SURVIVES)           \
  CASE(NulPastAThreeThousandByteBlockIntoAFreeNeighbour,   nul_past_medium(3000, 0),     SURVIVES)           \
  CASE(NulPastEveryUsableByteOfAMediumBlock,               nul_past_medium(3000, 1),     SURVIVES)           \
  /* Longer overflows: what reaches a header is caught at the next use. */                                   \
  CASE(ByteOtherThanNulIntoAFreeNeighboursHeader,          byte_past_medium('x', 0),     ABORTS("malloc(): corrupted free list at")) \
  CASE(EightBytesIntoALiveNeighboursHeader,                byte_past_medium('A', 1),     ABORTS("free(): corrupted heap after")) \
  /* Links written into freed blocks are never followed. */                                                  \
  CASE(PointerWrittenIntoAFreedSmallBlock,                 forged_small_link(),          SURVIVES)           \
  CASE(PointerWrittenIntoAFreedMediumBlock,                forged_medium_link(),         ABORTS("malloc(): corrupted free list at")) \
  /* Pointers that are no block. */                                                                          \
  CASE(FreeOfAPointerIntoABlockOverAFakeHeader,            free_over_fake_header(),      ABORTS("free(): invalid pointer")) \
  CASE(FreeOfAStackArray,                                  free_foreign(0),              ABORTS("free(): invalid pointer")) \
  CASE(FreeOfAStaticArray,                                 free_foreign(1),              ABORTS("free(): invalid pointer")) \
  CASE(FreeOfAStringLiteral,                               free_foreign(2),              ABORTS("free(): invalid pointer")) \
  CASE(FreeOfAMappingOfTheProgramsOwn,                     free_foreign(3),              ABORTS("free(): invalid pointer")) \
  CASE(FreeOfAPointer16BytesIntoASmallBlock,               free_inside(64, 16),          ABORTS("free(): invalid pointer")) \
  CASE(FreeOfAPointer64BytesIntoAMediumBlock,              free_inside(5000, 64),        ABORTS("free(): invalid pointer")) \
  CASE(FreeOfAPointerAPageIntoALargeBlock,                 free_inside(1 << 20, 4096),   ABORTS("free(): invalid pointer")) \
  CASE(ReallocOfAStackArray,                               realloc_foreign(),            ABORTS("realloc(): invalid pointer")) \
  CASE(ReallocOfAPointerIntoAMediumBlock,                  realloc_inside(5000, 32),     ABORTS("realloc(): invalid pointer")) \
  /* Blocks freed already. */                                                                                \
  CASE(DoubleFreeOfASmallBlock,                            double_free(40),              ABORTS("free(): double free of a small block")) \
  CASE(DoubleFreeOfAMediumBlock,                           double_free(20000),           ABORTS("free(): double free of a medium block")) \
  CASE(DoubleFreeOfALargeBlock,                            double_free(1 << 20),         ABORTS("free(): invalid pointer")) \
  CASE(DoubleFreeOfABlockMergedIntoTheOneBefore,           double_free_merged(0),        ABORTS("free(): double free of a medium block")) \
  CASE(DoubleFreeOfABlockThatTookInTheOneAfter,            double_free_merged(1),        ABORTS("free(): double free of a medium block")) \
  CASE(DoubleFreeOfABlockWhoseMergedRoomWasHandedOutAgain, double_free_merged(2),        ABORTS("free(): invalid pointer")) \
  CASE(ReallocOfAFreedBlock,                               realloc_freed(3000),          ABORTS("realloc(): double free of a medium block")) \
  /* What is no fault. */                                                                                    \
  CASE(FreeOfNullAndOfEveryBlockOnce,                      free_null_and_blocks(),       SURVIVES)
// clang-format on
