/*
 * Layout for size-optimised static programs on minnow: code and read-only
 * data in one read-only, executable segment, data and zero-initialised data
 * in a writable one, and nothing else. Fewer sections mean fewer section headers
 * in the file; segment permissions stay W^X.
 *
 * The start-up code's tables open the code section (.preinit_array, then the
 * constructors, then .fini_array): the address there is always 8-byte
 * aligned (the ELF header and program headers are multiples of 8), so the
 * tables need no padding, and a program without them gets none. Thread-local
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
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*) .init_array))
    PROVIDE_HIDDEN(__init_array_end = .);
    PROVIDE_HIDDEN(__fini_array_start = .);
    KEEP(*(SORT_BY_INIT_PRIORITY(.fini_array.*) .fini_array))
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
