/*
 * Process entry for programs built on minnow with an ordinary
 * int main(int argc, char **argv, char **envp).
 *
 * The kernel starts a static program here with the stack pointer at argc,
 * followed by argv[0..argc-1], a null pointer, then envp and its null
 * pointer. A main declared with fewer parameters simply ignores the extra
 * registers. The process ends with exit(main's result).
 */
        .text
        .globl  _start
        .type   _start, @function
_start:
        xorl    %ebp, %ebp              /* outermost frame: no caller */
        movq    (%rsp), %rdi            /* argc */
        leaq    8(%rsp), %rsi           /* argv */
        leaq    8(%rsi,%rdi,8), %rdx    /* envp = argv + argc + 1 */
        andq    $-16, %rsp              /* the call below must see rsp % 16 == 0 */
        call    main
        movl    %eax, %edi
        call    exit
        hlt                             /* exit does not return */
        .size   _start, . - _start

        .section .note.GNU-stack, "", @progbits
