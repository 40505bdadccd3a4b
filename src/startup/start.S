/* SPDX-License-Identifier: MIT */
/*
 * Process entry for programs built on minnow with an ordinary
 * int main(int argc, char **argv, char **envp).
 *
 * The kernel starts a static program here with the stack pointer at argc,
 * followed by argv[0..argc-1], a null pointer, then envp and its null
 * pointer, then the auxiliary vector. In order, the start-up code:
 *
 *  1. sets up thread-local storage when the program has a TLS segment
 *     (below); a program without one makes no system call here;
 *  2. records envp in environ and argv[0] in program_invocation_name, for
 *     the standard layer's environment functions and assert; both are weak
 *     references, so a program that uses neither pays nothing (and gets no
 *     such variable);
 *  3. runs .preinit_array, then .init_array (constructors, e.g. C++ globals),
 *     each in order;
 *  4. calls main; a main declared with fewer parameters simply ignores the
 *     extra registers;
 *  5. when main returns, runs the handlers registered with __cxa_atexit and
 *     atexit (the destructors of C++ static objects and the program's
 *     handlers, in one list; __minnow_run_exit_handlers, stdlib/atexit.cpp),
 *     then .fini_array (__attribute__((destructor))) in reverse, then
 *     writes out the streams that hold output (__minnow_flush_streams),
 *     the order glibc gives;
 *  6. exits with main's result.
 * A program that links standard mode's exit (__minnow_exit) takes it for
 * steps 5 and 6, so that an exit called by a handler or destructor after
 * main returned goes on where the way out is, running nothing twice.
 * A program that registers no handler does not link the C++ runtime, and the
 * weak reference below is then 0.
 *
 * Thread-local storage, x86-64 variant II, for the one thread: the block
 * lies just below the thread pointer (%fs), which the linker's offsets
 * (%fs:-n) assume is aligned to the segment's alignment and sits
 * p_memsz rounded up to that alignment above the block's start. The block
 * holds the initial image (.tdata, p_filesz bytes) and zeroes (.tbss) up to
 * p_memsz. At the thread pointer itself lies the thread control block:
 * %fs:0 holds the thread pointer (code reads it to form addresses) and
 * %fs:0x28 the stack-protector canary, taken from the kernel's 16 random
 * bytes (AT_RANDOM) with its low byte zeroed, so that a string overrun
 * cannot reproduce it. The block and the control block take their room on
 * the stack, below the arguments, where they live as long as the process,
 * so that no system call is needed for the memory. Then
 * arch_prctl(ARCH_SET_FS) sets the thread pointer, before any constructor
 * runs. The program headers and the random bytes are found through the
 * auxiliary vector (AT_PHDR, AT_PHNUM, AT_RANDOM), which the kernel gives
 * every program, whatever its linker script.
 */
        .set    PT_TLS, 7
        .set    AT_PHDR, 3
        .set    AT_PHNUM, 5
        .set    AT_RANDOM, 25
        .set    TCB_SIZE, 0x30          /* the self pointer ... the canary at 0x28 */
        .set    SYS_arch_prctl, 158
        .set    ARCH_SET_FS, 0x1002

        .text
        .globl  _start
        .type   _start, @function
_start:
        movq    (%rsp), %r12            /* argc, kept in callee-saved registers */
        leaq    8(%rsp), %r13           /* argv */
        leaq    8(%r13,%r12,8), %r14    /* envp = argv + argc + 1 */
        andq    $-16, %rsp              /* every call below must see rsp % 16 == 0 */

        /*
         * The auxiliary vector, past envp's null pointer: the program
         * headers (%rbx, %rcx of them) and the kernel's random bytes (%r8).
         * The kernel gives all three to every ELF program.
         */
        movq    %r14, %rsi
1:      lodsq
        testq   %rax, %rax
        jnz     1b
2:      lodsq                           /* a_type; AT_NULL ends the vector */
        movl    %eax, %edx
        lodsq                           /* a_val */
        cmpl    $AT_PHDR, %edx
        cmove   %rax, %rbx
        cmpl    $AT_PHNUM, %edx
        cmove   %rax, %rcx
        cmpl    $AT_RANDOM, %edx
        cmove   %rax, %r8
        testl   %edx, %edx
        jnz     2b

        /* Look for the TLS segment among the program headers. */
3:      cmpl    $PT_TLS, (%rbx)         /* p_type */
        je      .Ltls
        addq    $56, %rbx               /* the next header */
        loop    3b
        jmp     .Lconstructors

        /*
         * %rbx: the PT_TLS header; %rcx: minus the alignment (a mask; the
         * linker writes at least 1); %rbp: the block's size S, p_memsz
         * rounded up to the alignment; %r15: the room taken, S + TCB_SIZE +
         * the alignment, so that an aligned thread pointer always fits;
         * %rdi: the end of the room; %r8: the random bytes. The stack grows
         * to take the room as it takes any other (up to its limit, 8 MiB by
         * default); a block beyond that faults here, before main.
         */
.Ltls:  movq    48(%rbx), %rcx          /* p_align */
        movq    40(%rbx), %rbp          /* p_memsz */
        leaq    -1(%rbp,%rcx), %rbp
        negq    %rcx
        andq    %rcx, %rbp              /* S */
        leaq    TCB_SIZE(%rbp), %r15
        subq    %rcx, %r15              /* the room */
        movq    %rsp, %rdi              /* room on the stack, below the arguments */
        subq    %r15, %rsp
        andq    $-16, %rsp
        leaq    -TCB_SIZE(%rdi), %rdx
        andq    %rcx, %rdx              /* the thread pointer */
        subq    %r15, %rdi
        movq    %r15, %rcx
        xorl    %eax, %eax
        rep stosb                       /* the whole room zeroed */
        movq    %rdx, %rdi
        subq    %rbp, %rdi              /* the block's start */
        movq    32(%rbx), %rcx          /* p_filesz */
        movq    16(%rbx), %rsi          /* p_vaddr: the initial image */
        rep movsb
        movq    %rdx, (%rdx)            /* %fs:0 holds the thread pointer */
        movq    (%r8), %rax
        xorb    %al, %al
        movq    %rax, 0x28(%rdx)        /* the canary */
        movq    %rdx, %rsi
        movl    $ARCH_SET_FS, %edi
        movl    $SYS_arch_prctl, %eax
        syscall

.Lconstructors:
        xorl    %ebp, %ebp              /* outermost frame: no caller */
        /* envp and argv[0], where the program has the variables */
        movl    $environ, %eax
        testq   %rax, %rax
        jz      .Lno_environ
        movq    %r14, (%rax)
.Lno_environ:
        movl    $program_invocation_name, %eax
        testq   %rax, %rax
        jz      .Lno_name
        movq    (%r13), %rdx
        movq    %rdx, (%rax)
.Lno_name:
        /* .preinit_array, then .init_array, in order */
        movl    $__preinit_array_start, %ebx
1:      cmpq    $__preinit_array_end, %rbx
        jne     2f
        movl    $__init_array_start, %ebx
2:      cmpq    $__init_array_end, %rbx
        jae     3f
        call    *(%rbx)
        addq    $8, %rbx
        jmp     1b

3:      movl    %r12d, %edi
        movq    %r13, %rsi
        movq    %r14, %rdx
        call    main
        movl    %eax, %r12d             /* main's result, kept across the handlers */

        movl    $__minnow_exit, %ecx    /* standard mode's exit, where linked */
        testq   %rcx, %rcx
        jz      7f
        movl    %eax, %edi
        call    *%rcx                   /* does not return */

7:      movl    $__minnow_run_exit_handlers, %eax
        testq   %rax, %rax
        jz      4f
        call    *%rax

4:      movl    $__fini_array_end, %ebx /* .fini_array, last entry first */
5:      cmpq    $__fini_array_start, %rbx
        jbe     6f
        subq    $8, %rbx
        call    *(%rbx)
        jmp     5b

6:      movl    $__minnow_flush_streams, %eax
        testq   %rax, %rax
        jz      8f
        call    *%rax

8:      movl    %r12d, %edi
        call    exit
        hlt                             /* exit does not return */

        .size   _start, . - _start

        .weak   __minnow_run_exit_handlers
        .weak   __minnow_exit
        .weak   __minnow_flush_streams
        .weak   environ
        .weak   program_invocation_name

        .section .note.GNU-stack, "", @progbits
