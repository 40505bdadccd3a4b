/* SPDX-License-Identifier: MIT */
/*
 * The layout of a static program on minnow: code and read-only data in one
 * read-only, executable segment, data and zero-initialised data in a
 * writable one, and nothing else. Fewer sections mean fewer section headers
 * in the file (each is 64 bytes; ld's own layout gives a small program
 * three more); segment permissions stay W^X. Every way in links users'
 * programs with it (installed as lib/minnow.ld), and minnow's own programs
 * in size builds. Sections it does not name (a program's own) go where ld
 * puts any section a script leaves out: beside those of the same kind.
 *
 * The start-up code's tables open the code section (.preinit_array, then the
 * constructors, then .fini_array): the address there is always 8-byte
 * aligned (the ELF header and program headers are multiples of 8), so the
 * tables need no padding, and a program without them gets none. Entries with
 * a priority come first, in priority order, then the others in link order,
 * each kind in a statement of its own as in ld's own layout (in one, the
 * priority sort took in the others and reordered destructors). Thread-local
 * data (.tdata, .tbss) opens the writable segment, where the linker makes
 * the TLS segment of it.
 */
ENTRY(_start)
SECTIONS
{
  . = 0x400000 + SIZEOF_HEADERS;
  .text : {
    PROVIDE_HIDDEN(__preinit_array_start = .);
    KEEP(*(.preinit_array))
    PROVIDE_HIDDEN(__preinit_array_end = .);
    PROVIDE_HIDDEN(__init_array_start = .);
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*)))
    KEEP(*(.init_array))
    PROVIDE_HIDDEN(__init_array_end = .);
    PROVIDE_HIDDEN(__fini_array_start = .);
    KEEP(*(SORT_BY_INIT_PRIORITY(.fini_array.*)))
    KEEP(*(.fini_array))
    PROVIDE_HIDDEN(__fini_array_end = .);
    *(.text .text.*) *(.rodata .rodata.*)
  }
  . = ALIGN(0x1000) + (. & 0xfff);
  .tdata : { *(.tdata .tdata.*) }
  .tbss : { *(.tbss .tbss.*) }
  .data : { *(.data .data.*) }
  .bss : { *(.bss .bss.*) *(COMMON) }
  /DISCARD/ : { *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) }
}
